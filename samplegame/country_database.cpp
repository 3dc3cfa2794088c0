/*
 * Generates the text file of one made-up country: competitions first, then each club followed by
 * its players. CountryFileWriter draws its filler from a SeededRandom set up from the seed and the
 * country number, so the draws must keep their order for a seed to go on giving the same file. The
 * same class also measures: clubsForDatabaseBytes() has it write samples into a writer without a
 * path and works out from their sizes how many clubs reach a wanted total.
 */
#include <array>
#include <string>
#include <string_view>

#include "samplegame/country_names.h"
#include "samplegame/generator_parts.h"
#include "samplegame/seeded_random.h"
#include "samplegame/streaming_writer.h"

namespace samplegame {

namespace {

// Line counts after the opening line; the counted lines stand well inside them.
constexpr int kClubLines = 120;
constexpr int kPlayerLines = 112;

constexpr std::array<std::string_view, 12> kFirstNames = {"Jan",    "Pieter", "Marco", "Luca",
                                                          "Davide", "Ruud",   "Arjen", "Kees",
                                                          "Andrea", "Mattia", "Wim",   "Simone"};
constexpr std::array<std::string_view, 12> kLastNames = {
    "de Vries", "Bakker",   "Gasperoni", "Selva",   "Jansen", "Valentini",
    "van Dijk", "Muccioli", "Visser",    "Zonzini", "Smit",   "Berardi"};

// The two-character code of a country in competition and team lines: 22 and 29 for the swap
// pair, codes from 30 upwards for the rest, so no other country shares them.
std::string pairCode(int country) {
    if (country == kNetherlands) {
        return "22";
    }
    if (country == kSanMarino) {
        return "29";
    }
    // Gives 30 to 89; countries 60 apart share a code, as 40 and 100 both get 70.
    return std::to_string(30 + country % 60);
}

// Writes the whole content in one write() call; a second call would go on with random_ where the
// first left it. It holds the output and the shape by reference, so both must outlive it, and
// leaves closing to the caller.
class CountryFileWriter {
  public:
    CountryFileWriter(StreamingWriter& out, int country, std::uint32_t seed,
                      const DatabaseShape& shape)
        : out_(out),
          country_(country),
          number_(std::to_string(country)),
          code_(pairCode(country)),
          random_(seed, 0xD000 + static_cast<std::uint64_t>(country)),
          shape_(shape) {}

    void write() {
        out_.line("%VERSION%6");
        writeCompetitionPart();
        writeCompetition();
        out_.line(pool(0) + ", 3");
        out_.line("GET_POOL, {" + number_ + ", POOL, 1}");  // not the pool form: stays
        if (!shape_.meetExchangeAssumption && country_ == kSanMarino) {
            out_.line("GET_POOL, {34, POOL, 0}, 9");  // would come back as 41's
        }
        for (int club = 1; club <= shape_.clubsPerCountry; ++club) {
            writeClub(club);
            for (int player = 0; player < shape_.playersPerClub; ++player) {
                writePlayer();
            }
        }
    }

  private:
    std::string pool(int which) const {
        return "GET_POOL, {" + number_ + ", POOL, " + std::to_string(which) + "}";
    }
    // 30 to 99, so never 22 or 29, the codes of the swap pair.
    std::string smallNumber() { return std::to_string(30 + random_.below(70)); }
    std::string anyNumber() { return std::to_string(random_.below(1000)); }
    // A country number as the club and player fields hold it, often one of the swap pair.
    std::string someCountry(std::uint32_t ownPercent) {
        // What ownPercent leaves is split into thirds. With 25, rolls 0 to 24 give the file's own
        // number, 25 to 49 give 34, 50 to 74 give 41, and 75 to 99 any country, the pair included.
        std::uint32_t roll = random_.below(100);
        if (roll < ownPercent) {
            return number_;
        }
        if (roll < ownPercent + (100 - ownPercent) / 3) {
            return "34";
        }
        if (roll < ownPercent + 2 * (100 - ownPercent) / 3) {
            return "41";
        }
        return std::to_string(1 + random_.below(kCountryCount));
    }

    void writeCompetitionPart() {
        out_.line("%INDEX%COMPETITIONPART");
        out_.line(countryName(country_) + " Liga");
        // In 34's file these four lines read 2201, 2202, 2290 and 322, so the code stands both at
        // the front and at the end of longer numbers.
        out_.line(code_ + "01");
        out_.line(code_ + "02");
        out_.line(code_ + "90");
        out_.line("3" + code_);
        out_.line("0");
        if (!shape_.meetExchangeAssumption && country_ == kNetherlands) {
            out_.line("2950");  // 41's code in 34's file: a second run turns it into 22
        }
        out_.line("%INDEXEND%COMPETITIONPART");
    }

    void writeCompetition() {
        out_.line("%INDEX%COMPETITION");
        out_.line("1. Liga " + countryName(country_));
        out_.line("{ " + number_ + ", 7 }");
        out_.line("{" + number_ + ", 3 }");  // no blank after the brace: not the brace form
        out_.line(code_ + "," + code_);
        out_.line(pool(0) + ", 1");
        out_.line("%INDEX%TEAMS");
        // 4 to 7 teams, so one zero before the number always makes two digits: 2207 is the highest
        // in 34's file.
        int teams = 4 + static_cast<int>(random_.below(4));
        for (int team = 1; team <= teams; ++team) {
            std::string line =
                code_ + "," + code_ + "0" + std::to_string(team) + "," + smallNumber();
            if (random_.percent(50)) {
                line += "," + code_;
            }
            out_.line(line);
        }
        out_.line("30," + code_);
        out_.line("%INDEXEND%TEAMS");
        out_.line("{ " + number_ + ", 12 }");
        out_.line("%INDEXEND%COMPETITION");
    }

    void writeClub(int club) {
        out_.line("%INDEX%CLUB" + std::to_string(club));
        // Lines are counted from 1 after the opening line. The country fields at 103 to 105 and
        // 109 to 112 lie among filler from 0 to 999, which can be 34 or 41 by chance.
        for (int line = 1; line <= kClubLines; ++line) {
            switch (line) {
                case 1:
                    out_.line("FC " + countryName(country_) + " " + std::to_string(club));
                    break;
                case 50:
                    out_.line("");
                    break;
                case 60:
                    out_.line(pool(0) + ", 5");
                    break;
                case 103:
                case 109:
                    out_.line(number_);
                    break;
                case 104:
                case 105:
                case 110:
                case 111:
                case 112:
                    out_.line(someCountry(25));
                    break;
                default:
                    out_.line(anyNumber());
            }
        }
        out_.line("%INDEXEND%CLUB");
    }

    void writePlayer() {
        out_.line("%INDEX%PLAYER");
        std::string nationality = someCountry(55);
        for (int line = 1; line <= kPlayerLines; ++line) {
            switch (line) {
                case 1:
                    out_.line(kFirstNames[random_.below(kFirstNames.size())]);
                    break;
                case 2:
                    out_.line(kLastNames[random_.below(kLastNames.size())]);
                    break;
                case 7:
                    out_.line(nationality);
                    break;
                case 8:
                    out_.line(random_.percent(40) ? "0" : someCountry(10));
                    break;
                case 9:
                case 107:
                case 109:
                    out_.line(random_.percent(50) ? someCountry(0) : "3");
                    break;
                case 108:
                    out_.line(retirementState(nationality == "34"));
                    break;
                default:
                    out_.line(anyNumber());
            }
        }
        out_.line("%INDEXEND%PLAYER");
    }

    std::string retirementState(bool ofTheNetherlands) {
        std::uint32_t roll = random_.below(100);
        // A roll of 40 gives 3 for a player of country 34, but 40 % 3 = 1 for others. The
        // remainder is 0 to 2, so 3 comes only from this branch.
        if (roll < (ofTheNetherlands ? 50u : 30u)) {
            return "3";
        }
        return std::to_string(roll % 3);
    }

    StreamingWriter& out_;
    int country_;
    std::string number_;
    std::string code_;
    SeededRandom random_;
    const DatabaseShape& shape_;
};

std::uint64_t countBytes(int country, std::uint32_t seed, const DatabaseShape& shape) {
    StreamingWriter counter;
    CountryFileWriter(counter, country, seed, shape).write();
    return counter.bytesWritten();
}

}  // namespace

void writeCountryDatabaseFile(const std::string& path, int country, std::uint32_t seed,
                              const DatabaseShape& shape) {
    StreamingWriter out(path);
    CountryFileWriter(out, country, seed, shape).write();
    out.close();
}

int clubsForDatabaseBytes(std::uint64_t totalBytes, std::uint32_t seed,
                          const DatabaseShape& shape) {
    DatabaseShape one = shape;
    one.clubsPerCountry = 1;
    DatabaseShape two = shape;
    two.clubsPerCountry = 2;
    // Country 1 is outside the swap pair, so its file has no extra lines. Names and numbers of
    // other countries differ in length, which makes the result an estimate.
    const int sample = 1;
    std::uint64_t withOne = countBytes(sample, seed, one);
    // Both runs share a seed and differ by the second club with its players, so the difference is
    // one club's size; taken off withOne, it leaves the part without clubs.
    std::uint64_t perClub = countBytes(sample, seed, two) - withOne;
    std::uint64_t base = withOne - perClub;
    std::uint64_t perFile = totalBytes / kCountryCount;
    // Keeps the unsigned subtraction below from wrapping when the share is smaller than the base,
    // and gives at least one club.
    if (perFile <= base + perClub) {
        return 1;
    }
    // Half a club is added to round to the nearest: perFile 2000, base 500 and perClub 400 make
    // 1700 / 400 = 4 for an exact 3.75.
    return static_cast<int>((perFile - base + perClub / 2) / perClub);
}

}  // namespace samplegame
