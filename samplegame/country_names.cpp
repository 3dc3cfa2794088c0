/*
 * Gives each country number its German name. The swap pair is kept out of the table and answered
 * by countryName() itself, so the table is two entries short of the country count and the index
 * has to be shifted for numbers behind the pair. Literals are split after a hex escape, since the
 * escape would otherwise swallow a following letter from a to f: the \xFC before "dafrika" would
 * take in the d and the a.
 */
#include "samplegame/country_names.h"

#include <array>

namespace samplegame {

namespace {

// The game's German names (Windows-1252 bytes), in the order they take the numbers 1 to 206
// around the swap pair. "Niederl\xE4ndische Antillen" stays here on purpose: it starts like the
// Netherlands' entry without being it.
constexpr std::array<const char*, kCountryCount - 2> kOtherCountries = {
    "Afghanistan",
    "\xC4"
    "gypten",
    "Albanien",
    "Algerien",
    "Andorra",
    "Angola",
    "Antigua und Barbuda",
    "\xC4"
    "quatorialguinea",
    "Argentinien",
    "Armenien",
    "Aserbaidschan",
    "\xC4"
    "thiopien",
    "Australien",
    "Bahamas",
    "Bahrain",
    "Bangladesch",
    "Barbados",
    "Belgien",
    "Belize",
    "Benin",
    "Bhutan",
    "Bolivien",
    "Bosnien-Herzegowina",
    "Botswana",
    "Brasilien",
    "Brunei",
    "Bulgarien",
    "Burkina Faso",
    "Burundi",
    "Chile",
    "China",
    "Costa Rica",
    "D\xE4"
    "nemark",
    "Deutschland",
    "Dominica",
    "Dominikanische Republik",
    "Dschibuti",
    "Ecuador",
    "El Salvador",
    "Elfenbeink\xFC"
    "ste",
    "England",
    "Eritrea",
    "Estland",
    "F\xE4"
    "r\xF6"
    "er",
    "Fidschi",
    "Finnland",
    "Frankreich",
    "Gabun",
    "Gambia",
    "Georgien",
    "Ghana",
    "Grenada",
    "Griechenland",
    "Guatemala",
    "Guinea",
    "Guinea-Bissau",
    "Guyana",
    "Haiti",
    "Honduras",
    "Hongkong",
    "Indien",
    "Indonesien",
    "Irak",
    "Iran",
    "Irland",
    "Island",
    "Israel",
    "Italien",
    "Jamaika",
    "Japan",
    "Jemen",
    "Jordanien",
    "Kambodscha",
    "Kamerun",
    "Kanada",
    "Kap Verde",
    "Kasachstan",
    "Katar",
    "Kenia",
    "Kirgisistan",
    "Kolumbien",
    "Komoren",
    "Kongo",
    "Kroatien",
    "Kuba",
    "Kuwait",
    "Laos",
    "Lesotho",
    "Lettland",
    "Libanon",
    "Liberia",
    "Libyen",
    "Liechtenstein",
    "Litauen",
    "Luxemburg",
    "Madagaskar",
    "Malawi",
    "Malaysia",
    "Malediven",
    "Mali",
    "Malta",
    "Marokko",
    "Mauretanien",
    "Mauritius",
    "Mazedonien",
    "Mexiko",
    "Moldawien",
    "Mongolei",
    "Montenegro",
    "Mosambik",
    "Myanmar",
    "Namibia",
    "Nepal",
    "Neuseeland",
    "Nicaragua",
    "Niederl\xE4"
    "ndische Antillen",
    "Niger",
    "Nigeria",
    "Nordirland",
    "Nordkorea",
    "Norwegen",
    "Oman",
    "\xD6"
    "sterreich",
    "Pakistan",
    "Pal\xE4"
    "stina",
    "Panama",
    "Papua-Neuguinea",
    "Paraguay",
    "Peru",
    "Philippinen",
    "Polen",
    "Portugal",
    "Puerto Rico",
    "Ruanda",
    "Rum\xE4"
    "nien",
    "Russland",
    "Salomonen",
    "Sambia",
    "Samoa",
    "Saudi-Arabien",
    "Schottland",
    "Schweden",
    "Schweiz",
    "Senegal",
    "Serbien",
    "Seychellen",
    "Sierra Leone",
    "Simbabwe",
    "Singapur",
    "Slowakei",
    "Slowenien",
    "Somalia",
    "Spanien",
    "Sri Lanka",
    "St. Kitts und Nevis",
    "St. Lucia",
    "St. Vincent",
    "S\xFC"
    "dafrika",
    "Sudan",
    "S\xFC"
    "dkorea",
    "Suriname",
    "Swasiland",
    "Syrien",
    "Tadschikistan",
    "Taiwan",
    "Tansania",
    "Thailand",
    "Togo",
    "Tonga",
    "Trinidad und Tobago",
    "Tschad",
    "Tschechien",
    "Tunesien",
    "T\xFC"
    "rkei",
    "Turkmenistan",
    "Uganda",
    "Ukraine",
    "Ungarn",
    "Uruguay",
    "USA",
    "Usbekistan",
    "Vanuatu",
    "Venezuela",
    "Vereinigte Arabische Emirate",
    "Vietnam",
    "Wales",
    "Wei\xDF"
    "russland",
    "Zentralafrikanische Republik",
    "Zypern",
    "Aruba",
    "Bermuda",
    "Cayman-Inseln",
    "Amerikanisch-Samoa",
    "Anguilla",
    "Cookinseln",
    "Guam",
    "Britische Jungferninseln",
    "Montserrat",
    "Neukaledonien",
    "Gibraltar",
    "Osttimor",
    "Sao Tome und Principe",
    "Monaco",
    "Gr\xF6"
    "nland"};

}  // namespace

// Takes numbers from 1 to kCountryCount and returns a string of its own, so callers such as
// writeResultsScript() may change it. The names must fill the table exactly: one too many does not
// compile, and one too few leaves a null pointer at the end, from which no std::string can be
// built.
std::string countryName(int number) {
    if (number == kNetherlands) {
        return "Niederlande";
    }
    if (number == kSanMarino) {
        return "San Marino";
    }
    // Table positions start at 0, so below 34 the index is the number less 1: country 1 gives 0,
    // Afghanistan.
    int index = number - 1;
    // 34 has no entry, so the numbers after it move up by one: 35 gives 33, Deutschland.
    if (number > kNetherlands) {
        --index;
    }
    // 41 has none either, and from 42 on both steps apply: 42 gives 41 - 2 = 39, and 206 gives
    // 203, the last entry.
    if (number > kSanMarino) {
        --index;
    }
    // at() throws std::out_of_range for a number outside the range: 0 makes the index -1, which
    // the cast turns into a huge position, and 207 gives 204, one past the last entry.
    return kOtherCountries.at(static_cast<std::size_t>(index));
}

}  // namespace samplegame
