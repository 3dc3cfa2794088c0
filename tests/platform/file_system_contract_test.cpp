// What the programs rely on of the file system, checked through the real platform of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "platform/platform.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks the promises of platform::FileSystem against a real folder on disk. Each test sets up its
// files directly with std::filesystem and the support helpers, acts through files_, then looks at
// the result directly again, so that a fault in the layer cannot hide itself. GoogleTest builds a
// new fixture for each test, so no test sees another's files. Paths for the layer go through at()
// and carry '\', while direct access joins names to folder_ and uses '/'.
class FileSystemContract : public ::testing::Test {
  protected:
    // A path in the test folder, separated with '\' as the programs do.
    std::string at(const std::string& name) const { return folder_.string() + "\\" + name; }

    // The name is joined as an fs::path, so a file in a subfolder is written with '/', as in
    // "taken/inside.txt", and the subfolder must have been made before.
    void writeFile(const std::string& name, const std::string& content) const {
        testsupport::writeFile(folder_ / name, content);
    }
    std::string readFile(const std::string& name) const {
        return testsupport::readFile(folder_ / name);
    }
    // Takes away the three write bits and leaves the others: on POSIX a file with mode 0644
    // becomes 0444. It does not use the layer's own makeReadOnly, so tests of that attribute start
    // from a state the layer did not produce.
    void makeReadOnly(const std::string& name) const {
        fs::permissions(folder_ / name,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    // Gathers the names that match the pattern in the test folder. The set makes the comparison
    // independent of the listing's order, but would swallow duplicates, so the result of each
    // insert is checked.
    std::set<std::string> list(const std::string& pattern) {
        std::set<std::string> names;
        auto listing = files_.listDirectory(at(pattern));
        // An ASSERT cannot be used in a function that returns a value, so a null listing is
        // recorded here and the loop condition keeps it from being dereferenced.
        EXPECT_NE(listing, nullptr);
        std::string name;
        while (listing && listing->next(name)) {
            EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
        }
        return names;
    }

    // Must stay declared before folder_: members are initialised in the order of declaration, and
    // folder_ is built from temporary_.path().
    testsupport::TemporaryFolder temporary_;
    fs::path folder_{temporary_.path()};
    platform::FileSystem& files_ = platform::realPlatform().files;
};

TEST_F(FileSystemContract, WritesAndReadsBackEveryByteUnchanged) {
    // CR LF, a lone LF and a lone CR are what a stream in text mode would translate, so any such
    // conversion shows as a difference.
    std::string bytes = "line\r\nbare lf\nbare cr\rend";
    // The length is given because the text starts with a zero byte; without it the string would
    // end there and add nothing. 0x1a ends the input of a Windows text stream.
    bytes += std::string("\0\x1a\xff\x80", 4);
    // As 7 is odd, i * 7 runs through all 256 byte values every 256 steps. 70000 of them also take
    // the file past 64 KiB, so it cannot pass through a single buffer of that size.
    for (int i = 0; i < 70000; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    platform::Status failure;
    auto out = files_.openForWriting(at("bytes.bin"), &failure);
    ASSERT_NE(out, nullptr) << failure.why;
    // The first 5 bytes are "line\r", so the CR LF pair is split between the two writes and has to
    // come back whole.
    ASSERT_TRUE(out->write(bytes.data(), 5));
    ASSERT_TRUE(out->write(bytes.data() + 5, bytes.size() - 5));
    ASSERT_TRUE(out->close().ok);

    auto in = files_.openForReading(at("bytes.bin"), &failure);
    ASSERT_NE(in, nullptr) << failure.why;
    std::string back;
    char buffer[1000];
    // A count of 0 ends the loop, and by itself it does not tell the end of the file from an
    // error; the status checked below does. With 70029 bytes in all, the last piece is shorter
    // than the buffer, so only `got` bytes are appended.
    while (std::size_t got = in->read(buffer, sizeof buffer)) {
        back.append(buffer, got);
    }
    EXPECT_TRUE(in->status().ok);
    EXPECT_EQ(back, bytes);
}

TEST_F(FileSystemContract, OpenForWritingMakesAnExistingFileAnew) {
    // The old content is longer than the new, 100 bytes against 2, so a file opened without being
    // emptied would keep a tail of 'x'.
    writeFile("old.txt", std::string(100, 'x'));
    platform::Status failure;
    auto out = files_.openForWriting(at("old.txt"), &failure);
    ASSERT_NE(out, nullptr) << failure.why;
    ASSERT_TRUE(out->write("ab", 2));
    ASSERT_TRUE(out->close().ok);
    EXPECT_EQ(readFile("old.txt"), "ab");
}

// A dangling link is a symbolic one whose target is never made; it shows whether an open or a lock
// would create the target through the link.
enum class LinkKind { hard, symbolic, dangling };

// The name serves twice: in the messages of a failure, and as the name of the file outside, which
// gives each case a target of its own.
const struct LinkCase {
    const char* name;
    LinkKind kind;
} kLinkCases[] = {
    {"hard link", LinkKind::hard},
    {"symbolic link", LinkKind::symbolic},
    {"dangling symbolic link", LinkKind::dangling},
};

// Puts a link of the case's kind at `name`, to `outside`, which holds "outside" unless the link
// is to dangle; false, said on standard output, where this system cannot make such a link
// (symbolic ones need rights on Windows).
bool linkToOutside(const LinkCase& c, const fs::path& outside, const fs::path& name) {
    // The target is written first because a hard link can only be made to a file that exists.
    if (c.kind != LinkKind::dangling) {
        testsupport::writeFile(outside, "outside");
    }
    // With an error code the calls do not throw, so a system that cannot make the link gives false
    // and the callers skip that case rather than fail.
    std::error_code error;
    if (c.kind == LinkKind::hard) {
        fs::create_hard_link(outside, name, error);
    } else {
        fs::create_symlink(outside, name, error);
    }
    if (error) {
        std::cout << "no " << c.name << " on this system\n";
    }
    return !error;
}

// A name of ours taken by a link to a file outside: the file is made anew at the name, and what
// the link pointed to is neither written nor made.
TEST_F(FileSystemContract, OpenForWritingNeverWritesThroughALink) {
    // The targets live in a second folder, so a file that appears there can only have come through
    // the link.
    const testsupport::TemporaryFolder elsewhere;
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        // A separate target for each case matters for the dangling one: a file left by an earlier
        // case under the same name would make its link resolve.
        const fs::path outside = fs::path(elsewhere.path()) / (std::string(c.name) + ".txt");
        const fs::path name = folder_ / "ours.new";
        if (!linkToOutside(c, outside, name)) {
            continue;
        }
        platform::Status failure;
        auto out = files_.openForWriting(at("ours.new"), &failure);
        ASSERT_NE(out, nullptr) << failure.why;
        ASSERT_TRUE(out->write("ours", 4));
        ASSERT_TRUE(out->close().ok);

        EXPECT_EQ(readFile("ours.new"), "ours");
        // This tells only of the symbolic cases. For the hard link, the proof that the name got a
        // file of its own is the unchanged content outside.
        EXPECT_FALSE(fs::is_symlink(name));
        // symlink_status does not follow links, so anything at all under the outside name counts
        // as having appeared.
        if (c.kind == LinkKind::dangling) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "a file appeared outside";
        } else {
            EXPECT_EQ(testsupport::readFile(outside), "outside");
        }
        // The name is freed for the next case, since a link cannot be made where something already
        // exists.
        fs::remove(name);
    }
}

TEST_F(FileSystemContract, OpenForWritingLeavesAFolderAtTheName) {
    fs::create_directory(folder_ / "taken");
    writeFile("taken/inside.txt", "kept");
    platform::Status failure;
    // The file inside shows that the folder was neither emptied nor replaced to make room for the
    // new file.
    EXPECT_EQ(files_.openForWriting(at("taken"), &failure), nullptr);
    EXPECT_EQ(failure.kind, platform::ErrorKind::folder) << failure.why;
    EXPECT_EQ(readFile("taken/inside.txt"), "kept");
}

TEST_F(FileSystemContract, ReadOnlyFileCannotBeDeleted) {
    writeFile("locked.txt", "keep me");
    makeReadOnly("locked.txt");
    // POSIX unlink asks for write permission on the folder and not on the file, so on Linux this
    // refusal has to come from the layer looking at the file's own permissions.
    EXPECT_FALSE(files_.deleteFile(at("locked.txt")).ok);
    EXPECT_EQ(readFile("locked.txt"), "keep me");
}

TEST_F(FileSystemContract, ReadOnlyFileIsNotOpenedForWritingNorEmptied) {
    writeFile("locked.txt", "keep me");
    makeReadOnly("locked.txt");
    platform::Status failure;
    EXPECT_EQ(files_.openForWriting(at("locked.txt"), &failure), nullptr);
    EXPECT_FALSE(failure.why.empty());
    EXPECT_EQ(failure.kind, platform::ErrorKind::readOnly) << failure.why;
    // The content is checked as well as the refusal, because an open that empties the file before
    // it fails would already have lost the data.
    EXPECT_EQ(readFile("locked.txt"), "keep me");
}

TEST_F(FileSystemContract, OpeningMissingFileOrFolderForReadingFails) {
    fs::create_directory(folder_ / "folder");
    // On POSIX a folder can be opened for reading and fails only at the first read, so the layer
    // has to find out at the open that the name is a folder.
    const struct {
        const char* name;
        platform::ErrorKind kind;
    } cases[] = {{"missing.txt", platform::ErrorKind::notFound},
                 {"folder", platform::ErrorKind::folder}};
    for (const auto& c : cases) {
        platform::Status failure;
        EXPECT_EQ(files_.openForReading(at(c.name), &failure), nullptr) << c.name;
        EXPECT_FALSE(failure.why.empty()) << c.name;
        EXPECT_EQ(failure.kind, c.kind) << c.name << ": " << failure.why;
    }
}

TEST_F(FileSystemContract, RenameNeverReplacesAndMovesIntoFolders) {
    writeFile("a.txt", "A");
    writeFile("b.txt", "B");
    fs::create_directory(folder_ / "sub");
    // The POSIX rename call silently replaces an existing file, so the refusal is a promise of the
    // layer; both contents are checked to show that neither file was touched.
    EXPECT_FALSE(files_.renameFile(at("a.txt"), at("b.txt")).ok);
    EXPECT_EQ(readFile("a.txt"), "A");
    EXPECT_EQ(readFile("b.txt"), "B");

    // The target holds the programs' separator, and the file must arrive as a.bak inside sub, not
    // as a file whose name contains a '\'.
    ASSERT_TRUE(files_.renameFile(at("a.txt"), at("sub\\a.bak")).ok);
    EXPECT_FALSE(fs::exists(folder_ / "a.txt"));
    EXPECT_EQ(readFile("sub/a.bak"), "A");
    EXPECT_FALSE(files_.renameFile(at("missing.txt"), at("c.txt")).ok);
}

TEST_F(FileSystemContract, ReplaceTakesTheNameInOneStepOrLeavesBothFiles) {
    writeFile("live.txt", "old");
    writeFile("live.txt.new", "new");
    // Unlike renameFile, replaceFile takes a name that is in use; the copy's own name must be gone
    // afterwards, as it was moved and not duplicated.
    ASSERT_TRUE(files_.replaceFile(at("live.txt.new"), at("live.txt")).ok);
    EXPECT_EQ(readFile("live.txt"), "new");
    EXPECT_FALSE(fs::exists(folder_ / "live.txt.new"));

    writeFile("fresh.txt.new", "fresh");
    ASSERT_TRUE(files_.replaceFile(at("fresh.txt.new"), at("fresh.txt")).ok) << "nothing there";
    EXPECT_EQ(readFile("fresh.txt"), "fresh");

    // What cannot be deleted is not replaced either, and nothing moves.
    writeFile("locked.txt", "keep me");
    makeReadOnly("locked.txt");
    fs::create_directory(folder_ / "folder");
    writeFile("folder/inside.txt", "kept");
    const struct {
        const char* name;
        platform::ErrorKind kind;
    } refused[] = {{"locked.txt", platform::ErrorKind::readOnly},
                   {"folder", platform::ErrorKind::folder}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // The copy is written before each refusal, so its survival is checked for each case on its
        // own.
        writeFile("copy.new", "copy");
        const platform::Status replaced = files_.replaceFile(at("copy.new"), at(c.name));
        EXPECT_FALSE(replaced.ok);
        EXPECT_EQ(replaced.kind, c.kind) << replaced.why;
        EXPECT_EQ(readFile("copy.new"), "copy");
    }
    EXPECT_EQ(readFile("locked.txt"), "keep me");
    EXPECT_EQ(readFile("folder/inside.txt"), "kept");

    // A missing source must be noticed before the target is given up: live.txt still holds "new"
    // from the first replacement.
    const platform::Status missing = files_.replaceFile(at("none.new"), at("live.txt"));
    EXPECT_EQ(missing.kind, platform::ErrorKind::notFound) << missing.why;
    EXPECT_EQ(readFile("live.txt"), "new");
}

// A link at the name is replaced as itself: what it points to keeps its content.
TEST_F(FileSystemContract, ReplaceOverALinkLeavesWhatItPointsTo) {
    const testsupport::TemporaryFolder elsewhere;
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        const fs::path outside = fs::path(elsewhere.path()) / (std::string(c.name) + ".txt");
        if (!linkToOutside(c, outside, folder_ / "live.txt")) {
            continue;
        }
        // The link is already at live.txt when the copy is written beside it, so the replacement
        // has to take over the link's name without following it.
        writeFile("live.txt.new", "ours");
        ASSERT_TRUE(files_.replaceFile(at("live.txt.new"), at("live.txt")).ok);
        EXPECT_FALSE(fs::is_symlink(folder_ / "live.txt"));
        EXPECT_EQ(readFile("live.txt"), "ours");
        if (c.kind == LinkKind::dangling) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "a file appeared outside";
        } else {
            EXPECT_EQ(testsupport::readFile(outside), "outside");
        }
        // Now an ordinary file, it goes so that the next case can put its link at the same name.
        fs::remove(folder_ / "live.txt");
    }
}

TEST_F(FileSystemContract, DeleteRemovesFilesOnly) {
    writeFile("plain.txt", "x");
    fs::create_directory(folder_ / "folder");
    EXPECT_TRUE(files_.deleteFile(at("plain.txt")).ok);
    EXPECT_FALSE(fs::exists(folder_ / "plain.txt"));
    // Deleting a file that is already gone is a failure, not a success without effect, so callers
    // have to allow for a missing file themselves.
    EXPECT_FALSE(files_.deleteFile(at("plain.txt")).ok);
    EXPECT_FALSE(files_.deleteFile(at("folder")).ok);
    EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
}

TEST_F(FileSystemContract, FoldersAreCreatedAndRemovedOnlyWhenEmpty) {
    ASSERT_TRUE(files_.createFolder(at("bak")).ok);
    // Creating a folder that exists fails too, so a success means that this call made it.
    EXPECT_FALSE(files_.createFolder(at("bak")).ok);
    writeFile("bak/inside.txt", "x");
    EXPECT_FALSE(files_.removeFolder(at("bak")).ok);
    EXPECT_TRUE(fs::exists(folder_ / "bak/inside.txt"));
    fs::remove(folder_ / "bak/inside.txt");
    // A '\' at the end of the path is accepted and names the same folder.
    EXPECT_TRUE(files_.removeFolder(at("bak\\")).ok);
    EXPECT_FALSE(fs::exists(folder_ / "bak"));
}

TEST_F(FileSystemContract, LooksTellFilesFoldersAndNothingApart) {
    writeFile("file.exe", "");
    fs::create_directory(folder_ / "folder.exe");
    const struct {
        const char* path;
        platform::Entry entry;
    } cases[] = {
        {"file.exe", platform::Entry::file},
        {"folder.exe", platform::Entry::folder},
        {"none.exe", platform::Entry::nothing},
        {"none\\inside.exe", platform::Entry::nothing},      // a missing folder on the way
        {"file.exe\\inside.exe", platform::Entry::nothing},  // a file where a folder belongs
    };
    for (const auto& c : cases) {
        // Finding nothing is an answer and not a failure, so the status must be ok in every row.
        // The last two rows matter because POSIX reports them by different errors, ENOENT for the
        // missing folder and ENOTDIR for the file in a folder's place.
        const platform::Look look = files_.lookAt(at(c.path));
        EXPECT_TRUE(look.status.ok) << c.path << ": " << look.status.why;
        EXPECT_EQ(look.entry, c.entry) << c.path;
    }
}

TEST_F(FileSystemContract, ListingIgnoresCaseAndLetsStarSpanDots) {
    for (const char* name : {"Country1.sav", "country34.sav", "COUNTRY.b.sav", "country2.sav.new",
                             "other.sav", "Country5.txt"}) {
        writeFile(name, "");
    }
    // Folders are listed along with files, so a caller that wants files only has to tell them
    // apart itself.
    fs::create_directory(folder_ / "Country9.sav");
    // The star takes "1", "34" and also ".b", dot included. The pattern has to match the whole
    // name, so country2.sav.new is left out although it begins with a match.
    EXPECT_EQ(list("Country*.sav"), (std::set<std::string>{"Country1.sav", "country34.sav",
                                                           "COUNTRY.b.sav", "Country9.sav"}));
    // A question mark stands for exactly one character: "34" and ".b" are two each, so those names
    // drop out, while the case of the letters still does not matter.
    EXPECT_EQ(list("country?.sav"), (std::set<std::string>{"Country1.sav", "Country9.sav"}));
    // A missing folder gives no listing at all, which lets a caller tell it from a folder without
    // matches.
    EXPECT_EQ(files_.listDirectory(at("missing\\*.sav")), nullptr);
}

TEST_F(FileSystemContract, ListingVisitsFilesReplacedDuringTheWalkOnce) {
    for (const char* name : {"Country1.sav", "Country2.sav", "Country3.sav"}) {
        writeFile(name, "old");
    }
    auto listing = files_.listDirectory(at("Country*.sav"));
    ASSERT_NE(listing, nullptr);
    // A multiset keeps repeats, so a file visited again after its replacement would make the
    // comparison fail.
    std::multiset<std::string> visited;
    std::string name;
    while (listing->next(name)) {
        visited.insert(name);
        // Replaced the way the rewriter does it: a new copy, delete, rename.
        writeFile(name + ".new", "new");
        ASSERT_TRUE(files_.deleteFile(at(name)).ok);
        ASSERT_TRUE(files_.renameFile(at(name + ".new"), at(name)).ok);
        // The new name, such as Country0Country1.sav, matches the pattern as well. If the walk
        // picked up files made after it began, each visit could add another and the expected three
        // names would not hold.
        writeFile("Country0" + name, "created during the walk");
    }
    EXPECT_EQ(visited,
              (std::multiset<std::string>{"Country1.sav", "Country2.sav", "Country3.sav"}));
}

TEST_F(FileSystemContract, FileSizeIsKnownForFilesOnly) {
    writeFile("three.txt", "abc");
    writeFile("empty.txt", "");
    fs::create_directory(folder_ / "folder");
    // An empty file has size 0, which must stay distinct from no size at all.
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"three.txt", 3},
        {"empty.txt", 0},
        {"missing.txt", std::nullopt},
        {"folder", std::nullopt}};
    for (const auto& [name, size] : cases) {
        EXPECT_EQ(files_.fileSize(at(name)), size) << name;
    }
}

TEST_F(FileSystemContract, FreeSpaceIsKnownForExistingFoldersOnly) {
    // The empty path is accepted like ".", and at("") gives the test folder with a '\' at its end.
    for (const std::string& folder : {std::string("."), std::string(""), at("")}) {
        const std::optional<std::uint64_t> free = files_.freeSpace(folder);
        ASSERT_TRUE(free.has_value()) << "'" << folder << "'";
        EXPECT_GT(*free, 0u) << "'" << folder << "'";
    }
    EXPECT_EQ(files_.freeSpace(at("missing")), std::nullopt);
}

TEST_F(FileSystemContract, CheckReplaceableTellsWhyAndChangesNothing) {
    writeFile("plain.txt", "plain");
    writeFile("locked.txt", "locked");
    makeReadOnly("locked.txt");
    fs::create_directory(folder_ / "folder");
    // ErrorKind::none goes with an ok status, so the loop can derive both expectations from the
    // one column.
    const std::pair<const char*, platform::ErrorKind> cases[] = {
        {"plain.txt", platform::ErrorKind::none},
        {"locked.txt", platform::ErrorKind::readOnly},
        {"missing.txt", platform::ErrorKind::notFound},
        {"folder", platform::ErrorKind::folder},
    };
    for (const auto& [name, kind] : cases) {
        // The look before a run answers the same: none of these is a denial it would wait out.
        for (const platform::Status& status : {files_.checkReplaceable(at(name)),
                                               files_.checkReplaceableWaitingOutDenial(at(name))}) {
            EXPECT_EQ(status.ok, kind == platform::ErrorKind::none) << name;
            EXPECT_EQ(status.kind, kind) << name << ": " << status.why;
        }
    }
    EXPECT_EQ(readFile("plain.txt"), "plain");
    EXPECT_EQ(readFile("locked.txt"), "locked");
    // The delete still fails, which shows that the checks did not clear the read-only attribute on
    // their way.
    EXPECT_FALSE(files_.deleteFile(at("locked.txt")).ok);
}

// A folder the user may write answers yes, and nothing is made in it; a name that is no folder
// is one the programs leave to the step that would meet it. (Root passes every permission, so a
// folder without rights is shown end to end, run as another user.)
TEST_F(FileSystemContract, CheckFolderChangeableTellsWhyAndChangesNothing) {
    writeFile("plain.txt", "plain");
    fs::create_directory(folder_ / "folder");
    // A plain file is reported as notFound, as no folder goes by that name; callers cannot tell
    // from the kind whether something else is there.
    const std::pair<const char*, platform::ErrorKind> cases[] = {
        {"folder", platform::ErrorKind::none},
        {"missing", platform::ErrorKind::notFound},
        {"plain.txt", platform::ErrorKind::notFound},
    };
    for (const auto& [name, kind] : cases) {
        const platform::Status status = files_.checkFolderChangeable(at(name));
        EXPECT_EQ(status.ok, kind == platform::ErrorKind::none) << name;
        EXPECT_EQ(status.kind, kind) << name << ": " << status.why;
    }
    EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
    EXPECT_EQ(readFile("plain.txt"), "plain");
}

TEST_F(FileSystemContract, ClearingReadOnlyLetsTheFileBeDeleted) {
    writeFile("locked.txt", "x");
    makeReadOnly("locked.txt");
    // The refusal comes first, so that the later success can only be due to clearReadOnly.
    EXPECT_EQ(files_.deleteFile(at("locked.txt")).kind, platform::ErrorKind::readOnly);
    ASSERT_TRUE(files_.clearReadOnly(at("locked.txt")).ok);
    EXPECT_TRUE(files_.checkReplaceable(at("locked.txt")).ok);
    EXPECT_TRUE(files_.deleteFile(at("locked.txt")).ok);
    EXPECT_FALSE(fs::exists(folder_ / "locked.txt"));
    EXPECT_EQ(files_.clearReadOnly(at("locked.txt")).kind, platform::ErrorKind::notFound);
}

// What the installer does with a game file that was read-only: its backup keeps the attribute,
// and hands it back to the file written anew.
TEST_F(FileSystemContract, ReadOnlyIsToldAndGivenBack) {
    writeFile("plain.txt", "x");
    writeFile("locked.txt", "x");
    makeReadOnly("locked.txt");
    EXPECT_FALSE(files_.isReadOnly(at("plain.txt")));
    EXPECT_TRUE(files_.isReadOnly(at("locked.txt")));
    // A missing file answers false as well, so false does not prove that the file is there.
    EXPECT_FALSE(files_.isReadOnly(at("missing.txt")));

    ASSERT_TRUE(files_.makeReadOnly(at("plain.txt")).ok);
    EXPECT_TRUE(files_.isReadOnly(at("plain.txt")));
    // An attribute set by the layer must bind the layer's own delete just as one set from outside
    // does.
    EXPECT_EQ(files_.deleteFile(at("plain.txt")).kind, platform::ErrorKind::readOnly);
    EXPECT_EQ(readFile("plain.txt"), "x");
    // A rename keeps it, as the backups rely on.
    ASSERT_TRUE(files_.renameFile(at("plain.txt"), at("renamed.txt")).ok);
    EXPECT_TRUE(files_.isReadOnly(at("renamed.txt")));
    ASSERT_TRUE(files_.clearReadOnly(at("renamed.txt")).ok);
    EXPECT_FALSE(files_.isReadOnly(at("renamed.txt")));
    EXPECT_EQ(files_.makeReadOnly(at("missing.txt")).kind, platform::ErrorKind::notFound);
}

// A symbolic link at a name of ours has no read-only attribute of its own, and what it points to
// keeps its own: it is never cleared, nor given, through the link.
TEST_F(FileSystemContract, ReadOnlyAttributeIsNeverChangedThroughALink) {
    const testsupport::TemporaryFolder elsewhere;
    const LinkCase symbolic{"symbolic link", LinkKind::symbolic};
    const fs::path lockedOutside = fs::path(elsewhere.path()) / "locked.txt";
    const fs::path plainOutside = fs::path(elsewhere.path()) / "plain.txt";
    if (!linkToOutside(symbolic, lockedOutside, folder_ / "locked.lnk") ||
        !linkToOutside(symbolic, plainOutside, folder_ / "plain.lnk")) {
        return;
    }
    // The permissions are taken away only now, because linkToOutside has to write the target
    // before it makes the link.
    fs::permissions(lockedOutside, fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
    // fs::status follows links, but it is given the outside paths themselves, so it reads the real
    // files' permissions. The owner's bit alone decides.
    const auto writable = [](const fs::path& path) {
        return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
    };

    // The target is read-only, yet the answer is about the link, so it must be false.
    EXPECT_FALSE(files_.isReadOnly(at("locked.lnk")));
    // Clearing succeeds because the link has nothing to clear; the next check shows that the
    // success was not bought by changing the target.
    EXPECT_TRUE(files_.clearReadOnly(at("locked.lnk")).ok);
    EXPECT_FALSE(writable(lockedOutside)) << "the outside file lost its read-only attribute";
    (void)files_.makeReadOnly(at("plain.lnk"));  // a link that cannot take it may refuse
    EXPECT_TRUE(writable(plainOutside)) << "the outside file was made read-only";

    // The link goes as itself, and the outside file stays, read-only as it was.
    EXPECT_TRUE(files_.checkReplaceable(at("locked.lnk")).ok);
    EXPECT_TRUE(files_.deleteFile(at("locked.lnk")).ok);
    EXPECT_EQ(testsupport::readFile(lockedOutside), "outside");
    EXPECT_FALSE(writable(lockedOutside));
    // The write permission is given back at the end, since Windows can refuse to delete a
    // read-only file when the folder is cleared away.
    fs::permissions(lockedOutside, fs::perms::owner_write, fs::perm_options::add);
}

// Nothing holds these files: the wait ends at once, whether the file is there or not.
TEST_F(FileSystemContract, WaitWhileHeldEndsAtOnceForAFreeFile) {
    writeFile("free.txt", "x");
    EXPECT_TRUE(files_.waitWhileHeld(at("free.txt")).ok);
    EXPECT_TRUE(files_.waitWhileHeld(at("missing.txt")).ok);
    EXPECT_EQ(readFile("free.txt"), "x");
}

TEST_F(FileSystemContract, CurrentFolderIsKnownHoweverItsPathIsWritten) {
    const fs::path current = fs::current_path();
    EXPECT_TRUE(files_.isCurrentFolder(current.string()));
    // Joining an empty path adds a separator at the end, so this is the same folder in another
    // spelling.
    EXPECT_TRUE(files_.isCurrentFolder((current / "").string()));
    EXPECT_TRUE(files_.isCurrentFolder("."));
    EXPECT_FALSE(files_.isCurrentFolder(folder_.string()));
    // A folder that does not exist is simply not the current one; the call has no way to report an
    // error, so false covers that case too.
    EXPECT_FALSE(files_.isCurrentFolder(at("missing")));
}

TEST_F(FileSystemContract, FailuresTellTheirKind) {
    writeFile("a.txt", "A");
    writeFile("b.txt", "B");
    fs::create_directory(folder_ / "full");
    writeFile("full/inside.txt", "");
    writeFile("locked.txt", "");
    makeReadOnly("locked.txt");
    using Kind = platform::ErrorKind;
    // Each call is kept as a function and run in the loop below. All of them must be refused and
    // so leave the files as they were, which is why the rows do not depend on their order.
    const struct {
        const char* call;
        std::function<platform::Status()> run;
        Kind kind;
    } cases[] = {
        {"rename onto a file", [&] { return files_.renameFile(at("a.txt"), at("b.txt")); },
         Kind::alreadyExists},
        {"rename a missing file", [&] { return files_.renameFile(at("none"), at("c.txt")); },
         Kind::notFound},
        {"rename into a missing folder",
         [&] { return files_.renameFile(at("a.txt"), at("none\\a.txt")); }, Kind::notFound},
        {"delete a missing file", [&] { return files_.deleteFile(at("none")); }, Kind::notFound},
        {"delete a read-only file", [&] { return files_.deleteFile(at("locked.txt")); },
         Kind::readOnly},
        {"remove a folder with a file", [&] { return files_.removeFolder(at("full")); },
         Kind::notEmpty},
        {"remove a missing folder", [&] { return files_.removeFolder(at("none")); },
         Kind::notFound},
        {"create an existing folder", [&] { return files_.createFolder(at("full")); },
         Kind::alreadyExists},
        {"create in a missing folder", [&] { return files_.createFolder(at("none\\sub")); },
         Kind::notFound},
    };
    for (const auto& c : cases) {
        const platform::Status status = c.run();
        EXPECT_FALSE(status.ok) << c.call;
        EXPECT_EQ(status.kind, c.kind) << c.call << ": " << status.why;
    }
}

TEST_F(FileSystemContract, SyncedBytesAreInTheFileWhileItStaysOpen) {
    platform::Status failure;
    auto out = files_.openForWriting(at("record.txt"), &failure);
    ASSERT_NE(out, nullptr) << failure.why;
    ASSERT_TRUE(out->write("first\r\n", 7));
    ASSERT_TRUE(out->syncToDisk().ok);
    // The file is read through a separate handle while `out` is still open, so bytes left in the
    // writer's own buffer would be missing here.
    EXPECT_EQ(readFile("record.txt"), "first\r\n");
    ASSERT_TRUE(out->write("second\r\n", 8));
    ASSERT_TRUE(out->syncToDisk().ok);
    EXPECT_EQ(readFile("record.txt"), "first\r\nsecond\r\n");
    ASSERT_TRUE(out->close().ok);
    // After the close there is nothing left to sync, and the call must say so rather than report
    // success.
    EXPECT_FALSE(out->syncToDisk().ok);
}

TEST_F(FileSystemContract, LockIsHeldAloneAndItsFileGoesWithIt) {
    platform::LockAttempt first = files_.lockExclusively(at("run.lock"));
    ASSERT_NE(first.lock, nullptr) << first.failure.why;
    EXPECT_TRUE(fs::exists(folder_ / "run.lock"));

    // A second taker in this very process is refused as well.
    const platform::LockAttempt second = files_.lockExclusively(at("run.lock"));
    // An attempt ends in one of three ways: a lock; no lock with heldElsewhere set and failure
    // still ok; or no lock with failure telling why. Being held is thus not an error, and callers
    // have to look at both fields.
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_TRUE(second.failure.ok) << second.failure.why;

    // Letting go of the lock object releases the lock and removes its file, after which the same
    // name can be locked again at once.
    first.lock.reset();
    EXPECT_FALSE(fs::exists(folder_ / "run.lock"));
    platform::LockAttempt again = files_.lockExclusively(at("run.lock"));
    EXPECT_NE(again.lock, nullptr) << again.failure.why;
    EXPECT_FALSE(again.heldElsewhere);
}

TEST_F(FileSystemContract, LockFileLeftWithoutHolderIsTaken) {
    // The file's presence alone does not mean that the lock is held, so a leftover must not block
    // the next run, whatever it contains.
    writeFile("run.lock", "left by a run that was killed");
    platform::LockAttempt attempt = files_.lockExclusively(at("run.lock"));
    ASSERT_NE(attempt.lock, nullptr) << attempt.failure.why;
    attempt.lock.reset();
    EXPECT_FALSE(fs::exists(folder_ / "run.lock"));
}

// A lock's name taken by a link: the lock is taken all the same, and what the link points to is
// neither written, nor deleted, nor made.
TEST_F(FileSystemContract, LockAtALinkLeavesWhatItPointsTo) {
    const testsupport::TemporaryFolder elsewhere;
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        const fs::path outside = fs::path(elsewhere.path()) / (std::string(c.name) + ".lock");
        if (!linkToOutside(c, outside, folder_ / "run.lock")) {
            continue;
        }
        platform::LockAttempt attempt = files_.lockExclusively(at("run.lock"));
        ASSERT_NE(attempt.lock, nullptr) << attempt.failure.why;
        // The look has to find the lock at the name in our folder, even though a link stood there
        // when it was taken.
        EXPECT_TRUE(files_.isLockHeldElsewhere(at("run.lock")).heldElsewhere);
        attempt.lock.reset();
        if (c.kind == LinkKind::dangling) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "a file appeared outside";
        } else {
            EXPECT_EQ(testsupport::readFile(outside), "outside");
        }
        // The name must be free for the next case, whether or not the release already removed what
        // was there; a failure to remove it is let pass here.
        std::error_code ignored;
        fs::remove(folder_ / "run.lock", ignored);
    }
}

// Looking whether a lock is held takes nothing and makes nothing: a free lock's file, when one
// was left, stays as it was, and none appears where there was none.
TEST_F(FileSystemContract, LookingAtALockTakesAndMakesNothing) {
    // The first look is at a name that does not exist: the answer is a plain "not held" with an ok
    // status, and no file is left by the looking.
    platform::LockLook look = files_.isLockHeldElsewhere(at("run.lock"));
    EXPECT_TRUE(look.status.ok) << look.status.why;
    EXPECT_FALSE(look.heldElsewhere);
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "run.lock")));

    platform::LockAttempt held = files_.lockExclusively(at("run.lock"));
    ASSERT_NE(held.lock, nullptr) << held.failure.why;
    look = files_.isLockHeldElsewhere(at("run.lock"));
    EXPECT_TRUE(look.status.ok) << look.status.why;
    EXPECT_TRUE(look.heldElsewhere);
    // The look let go of everything: the holder's lock is taken by nobody else after it.
    EXPECT_TRUE(files_.lockExclusively(at("run.lock")).heldElsewhere);
    held.lock.reset();
    EXPECT_FALSE(files_.isLockHeldElsewhere(at("run.lock")).heldElsewhere);

    // The leftover has content so that a look which opens the file anew, or removes it afterwards,
    // would be noticed.
    writeFile("run.lock", "left by a run that was killed");
    look = files_.isLockHeldElsewhere(at("run.lock"));
    EXPECT_TRUE(look.status.ok) << look.status.why;
    EXPECT_FALSE(look.heldElsewhere);
    EXPECT_EQ(readFile("run.lock"), "left by a run that was killed");
    // Even a missing folder reads as "not held", whereas taking a lock there fails with notFound.
    EXPECT_FALSE(files_.isLockHeldElsewhere(at("none\\run.lock")).heldElsewhere);
}

TEST_F(FileSystemContract, LockInMissingFolderFails) {
    const platform::LockAttempt attempt = files_.lockExclusively(at("none\\run.lock"));
    EXPECT_EQ(attempt.lock, nullptr);
    // A failure to make the lock file must not pass for a lock held by another, or a caller would
    // blame a run that does not exist.
    EXPECT_FALSE(attempt.heldElsewhere);
    EXPECT_EQ(attempt.failure.kind, platform::ErrorKind::notFound) << attempt.failure.why;
}

}  // namespace
