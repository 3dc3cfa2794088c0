# Checks the players' zip: exactly the expected files, flat, each byte-identical to what was
# built, and the readme with CR LF line ends only.
#   -DZIP=<zip> -DEXPECTED=<names;...> -DPROGRAMS=<built program|...> -DREADME=<readme>
#   -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${ZIP}")
    message(FATAL_ERROR "no package at ${ZIP}: build the target package")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${ZIP}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "cannot list ${ZIP}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "the package holds [${entries}], expected [${expected}]")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
    message(FATAL_ERROR "cannot extract ${ZIP}")
endif()
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(original IN LISTS programs ITEMS "${README}")
    get_filename_component(name "${original}" NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${original}" "${WORK}/${name}"
                    RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
        message(FATAL_ERROR "${name} in the package differs from ${original}")
    endif()
endforeach()

# Byte by byte, in hex: file(READ) as text would hide the carriage returns.
file(READ "${README}" readmeHex HEX)
string(REGEX REPLACE "(..)" " \\1" readmeBytes "${readmeHex}")
string(REPLACE " 0d 0a" "" bareBytes "${readmeBytes} ")
string(FIND "${bareBytes}" " 0a " bareLineFeed)
string(FIND "${bareBytes}" " 0d " bareCarriageReturn)
if(NOT bareLineFeed EQUAL -1 OR NOT bareCarriageReturn EQUAL -1 OR readmeHex STREQUAL "")
    message(FATAL_ERROR "the readme has line ends other than CR LF")
endif()
message(STATUS "package ${ZIP}: ${entries}")
