#pragma once

#include <string>
#include <vector>

// The lines of the record a sweep keeps while it replaces the country files by their rewritten
// copies ("country_sweep.run"): who wrote it, the files in the order of replacement, and an end
// line, so that a record cut short by a power cut is told from a complete one.
namespace rewriter::sweep_record {

std::vector<std::string> Lines(const std::string& program, const std::vector<std::string>& names);

struct Contents {
    std::string program;             // empty when the first line is missing or not ours
    std::vector<std::string> names;  // the files listed, as far as they were written
    bool complete = false;           // the end line is there: every file is listed
};
Contents Read(const std::vector<std::string>& lines);

// A name the sweep may have written: a ".sav" file of the current folder, not a path elsewhere.
bool IsCountryFileName(const std::string& name);

}  // namespace rewriter::sweep_record
