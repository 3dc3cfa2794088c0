#pragma once

#include <string>
#include <vector>

#include "journal/examination.h"
#include "journal/journal.h"
#include "platform/file_system.h"

// The journal a sweep keeps while it rewrites the country files of a folder
// ("country_sweep.run"): the program that runs it, and each file with its rewritten copy beside
// it (the file's name followed by ".new"), which holds the new content.
namespace rewriter::sweep_record {

// The mark a sweep whose owner runs more after its first half reaches once every copy is
// complete and the folder with their names is on the disk: only such copies may take their
// files' names on the owner's word, without the sweep's own commit.
inline constexpr char kCopiesMade[] = "copies made";

journal::Journal Plan(const std::string& program, const std::vector<std::string>& names);

// A name a sweep may rewrite: a "Country*.sav" file of the current folder, not a path elsewhere.
bool IsCountryFileName(const std::string& name);

// Whether a journal found in the folder is one a sweep wrote: the program is one of ours, every
// side file a country file's copy beside it, every mark one a sweep reaches. `why` says what is
// wrong when not.
bool IsSweepJournal(const journal::Journal& found, std::string& why);

// The sweep's journal as a start finds it: checked as a sweep writes it, and, cut short, beside
// no rewritten copy (a copy there says the journal lost lines since it was complete).
journal::Examination Examine(platform::FileSystem& files);

}  // namespace rewriter::sweep_record
