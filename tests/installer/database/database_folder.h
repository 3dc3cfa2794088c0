#pragma once

#include <string>
#include <vector>

namespace database_tests {

using Lines = std::vector<std::string>;

// Lines joined by LF, the last one without a line end, as a game file may hold them.
std::string withLf(const Lines& lines);
// Every line ended by CR LF, as the installer writes them.
std::string withCrLf(const Lines& lines);

// A country file of country n: player lines 7 and 8 hold "34" and "41", or the other way
// round once swept. A line "34" outside every section stays.
Lines countryLines(int n, bool swept);
// Country 34's or 41's file: the first line names its origin, a competition part line carries
// `pairCode` ("22" for 34, "29" for 41), and the player lines are as in countryLines.
Lines pairCountryLines(int origin, const std::string& pairCode, bool swept);

// database/ and database/bak/ in the current folder, as the steps find them in a game folder.
void makeDatabaseFolders();
// Writes the 206 country files into database/, or only those listed; `encode` is withLf or
// withCrLf.
void writeCountryFiles(std::string (*encode)(const Lines&), const std::vector<int>& only = {});

}  // namespace database_tests
