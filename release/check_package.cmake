# Checks the players' zip, reading everything back from the zip itself: exactly the expected
# files, flat; each program the one this build made, stripped (no symbol table, no debugging
# sections), 64-bit, with its own icon of the patch's family (and none of the others' images), a
# version resource that names the patch and the
# project's version, and the manifest it must start with; the readme plain ASCII text with CR LF
# line ends only, lines Notepad shows whole, and the version named at its top.
#   -DZIP=<zip> -DEXPECTED=<name|...> -DPROGRAMS=<built program|...> -DREADME=<readme>
#   -DICONS=<each program's .ico, in the order of PROGRAMS|...> -DPRODUCT_NAME=<name> -DVERSION=<as players read it, 1.0>
#   -DVERSION_NUMBERS=<four numbers, 1.0.0.0> -DSTRIP=<strip> -DOBJDUMP=<objdump>
#   -DWINDRES=<windres> -DWORK=<scratch folder>
# STRIP, OBJDUMP and WINDRES are the mingw-w64 binutils (binutils-mingw-w64-x86-64).
cmake_minimum_required(VERSION 3.25)

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "package check: ${text}")
endfunction()

# The little-endian number of `length` bytes at `offset` of a file.
function(read_number file offset length result)
    file(READ "${file}" hex OFFSET ${offset} LIMIT ${length} HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR wanted "${length} * 2")
    if(NOT digits EQUAL wanted)
        fail("${file}: ends before byte ${offset} + ${length}")
    endif()
    set(reversed "")
    math(EXPR last "${digits} - 2")
    foreach(at RANGE 0 ${last} 2)
        string(SUBSTRING "${hex}" ${at} 2 byte)
        string(PREPEND reversed "${byte}")
    endforeach()
    math(EXPR value "0x${reversed}")
    set(${result} ${value} PARENT_SCOPE)
endfunction()

# Where a program's PE header starts; fails unless it is a PE file.
function(pe_header_offset file result)
    read_number("${file}" 60 4 offset)
    file(READ "${file}" signature OFFSET ${offset} LIMIT 4 HEX)
    if(NOT signature STREQUAL "50450000")
        fail("${file}: not a Windows program (no PE signature)")
    endif()
    set(${result} ${offset} PARENT_SCOPE)
endfunction()

# The file in hex, the two header fields that strip sets anew blanked out: the time stamp and
# the checksum, which covers the time stamp.
function(hex_without_stamp file result)
    pe_header_offset("${file}" pe)
    file(READ "${file}" hex HEX)
    foreach(field IN ITEMS 8 88)  # COFF header + 8; optional header (at + 24) + 64
        math(EXPR at "2 * (${pe} + ${field})")
        math(EXPR after "${at} + 8")
        string(SUBSTRING "${hex}" 0 ${at} head)
        string(SUBSTRING "${hex}" ${after} -1 tail)
        set(hex "${head}________${tail}")
    endforeach()
    set(${result} "${hex}" PARENT_SCOPE)
endfunction()

# The images of an .ico file, each in hex as a program's icon resources hold it.
function(icon_images file result)
    read_number("${file}" 4 2 count)
    set(images "")
    math(EXPR last "${count} - 1")
    foreach(index RANGE 0 ${last})
        math(EXPR entry "6 + 16 * ${index}")
        math(EXPR sizeAt "${entry} + 8")
        math(EXPR offsetAt "${entry} + 12")
        read_number("${file}" ${sizeAt} 4 size)
        read_number("${file}" ${offsetAt} 4 offset)
        file(READ "${file}" image OFFSET ${offset} LIMIT ${size} HEX)
        list(APPEND images "${image}")
    endforeach()
    set(${result} "${images}" PARENT_SCOPE)
endfunction()

function(expect_in text what description)
    string(FIND "${text}" "${what}" found)
    if(found EQUAL -1)
        fail("${description}: expected ${what}")
    endif()
endfunction()

if(NOT EXISTS "${ZIP}")
    fail("no package at ${ZIP}: build the target package")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${ZIP}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    fail("cannot list ${ZIP}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
string(REPLACE "|" ";" expected "${EXPECTED}")
list(SORT expected)
if(NOT entries STREQUAL expected)
    fail("the package holds [${entries}], expected [${expected}]")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/zip" "${WORK}/stripped")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ZIP}" WORKING_DIRECTORY "${WORK}/zip"
                RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
    fail("cannot extract ${ZIP}")
endif()

# Each program's own icon, of one family: three different files.
string(REPLACE "|" ";" icons "${ICONS}")
set(iconHashes "")
foreach(icon IN LISTS icons)
    file(SHA256 "${icon}" hash)
    if(hash IN_LIST iconHashes)
        fail("${icon}: the same icon as another program's")
    endif()
    list(APPEND iconHashes ${hash})
endforeach()
string(REPLACE "." ", " fixedVersion "${VERSION_NUMBERS}")
set(windows7To11
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}" "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}" "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")

string(REPLACE "|" ";" programs "${PROGRAMS}")
set(report "")
set(programIndex 0)
foreach(built IN LISTS programs)
    get_filename_component(name "${built}" NAME)
    list(GET icons ${programIndex} ownIcon)
    get_filename_component(ownIconName "${ownIcon}" NAME)
    math(EXPR programIndex "${programIndex} + 1")
    # The icon's images, as the .ico names them: the program's icon group must list as many.
    read_number("${ownIcon}" 4 2 iconImages)
    set(packed "${WORK}/zip/${name}")

    # 64-bit, and no symbol table: the COFF header's pointer to it and its count are 0.
    pe_header_offset("${packed}" pe)
    math(EXPR machineAt "${pe} + 4")
    math(EXPR symbolsAt "${pe} + 12")
    math(EXPR symbolCountAt "${pe} + 16")
    read_number("${packed}" ${machineAt} 2 machine)
    read_number("${packed}" ${symbolsAt} 4 symbolTable)
    read_number("${packed}" ${symbolCountAt} 4 symbolCount)
    if(NOT machine EQUAL 0x8664)
        fail("${name}: not a 64-bit (x86-64) program")
    endif()
    if(NOT symbolTable EQUAL 0 OR NOT symbolCount EQUAL 0)
        fail("${name}: carries a symbol table (${symbolCount} symbols, at byte ${symbolTable})")
    endif()
    execute_process(COMMAND ${OBJDUMP} -h "${packed}" OUTPUT_VARIABLE sections
                    RESULT_VARIABLE dumped)
    if(NOT dumped EQUAL 0)
        fail("${OBJDUMP} cannot read ${name}")
    endif()
    string(REGEX MATCHALL "\n +[0-9]+ [^ ]+" sectionLines "${sections}")
    string(REGEX REPLACE "\n +[0-9]+ " "" sectionNames "${sectionLines}")
    foreach(section IN LISTS sectionNames)
        if(section MATCHES "^\\.debug" OR NOT section MATCHES "^\\.")
            fail("${name}: carries the section ${section} (debugging information)")
        endif()
    endforeach()
    if(NOT ".rsrc" IN_LIST sectionNames)
        fail("${name}: has no resources")
    endif()

    # The resources, as windres reads them back: version, manifest, icon.
    execute_process(COMMAND ${WINDRES} -i "${packed}" -O rc OUTPUT_VARIABLE resources
                    RESULT_VARIABLE read ERROR_VARIABLE readError)
    if(NOT read EQUAL 0)
        fail("${WINDRES} cannot read the resources of ${name}: ${readError}")
    endif()
    set(what "${name}'s version resource")
    expect_in("${resources}" " FILEVERSION ${fixedVersion}\n" "${what}")
    expect_in("${resources}" " PRODUCTVERSION ${fixedVersion}\n" "${what}")
    expect_in("${resources}" "VALUE \"ProductName\", \"${PRODUCT_NAME}\"\n" "${what}")
    expect_in("${resources}" "VALUE \"ProductVersion\", \"${VERSION}\"\n" "${what}")
    expect_in("${resources}" "VALUE \"FileVersion\", \"${VERSION_NUMBERS}\"\n" "${what}")
    expect_in("${resources}" "VALUE \"FileDescription\", \"${PRODUCT_NAME} " "${what}")
    expect_in("${resources}" "VALUE \"OriginalFilename\", \"${name}\"\n" "${what}")
    expect_in("${resources}" "VALUE \"LegalCopyright\", \"Copyright (C) " "${what}")
    expect_in("${resources}" "${PRODUCT_NAME} developers\"\n" "${what}")

    # windres doubles the quotes inside a resource's text.
    set(what "${name}'s manifest")
    expect_in("${resources}" "1 24 /* RT_MANIFEST */" "${what}")
    expect_in("${resources}" "level=\"\"asInvoker\"\" uiAccess=\"\"false\"\"" "${what}")
    expect_in("${resources}" ">true/PM</dpiAware>" "${what}")
    expect_in("${resources}" ">PerMonitorV2</dpiAwareness>" "${what}")
    expect_in("${resources}"
              "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\"" "${what}")
    foreach(windows IN LISTS windows7To11)
        expect_in("${resources}" "<supportedOS Id=\"\"${windows}\"\"/>" "${what}")
    endforeach()

    # One icon group, the one Explorer shows, with every image of the .ico.
    string(REGEX MATCHALL "RT_GROUP_ICON" groups "${resources}")
    list(LENGTH groups groupCount)
    if(NOT groupCount EQUAL 1)
        fail("${name}: ${groupCount} icon groups, expected the patch's icon alone")
    endif()
    expect_in("${resources}" "/* Has ${iconImages} elements.  */" "${name}'s icon")

    # This build's program and nothing else: stripped anew here, it matches byte for byte.
    execute_process(COMMAND ${STRIP} --strip-all -o "${WORK}/stripped/${name}" "${built}"
                    RESULT_VARIABLE stripped ERROR_VARIABLE stripError)
    if(NOT stripped EQUAL 0)
        fail("cannot strip ${built}: ${stripError}")
    endif()
    hex_without_stamp("${packed}" packedHex)
    hex_without_stamp("${WORK}/stripped/${name}" strippedHex)
    if(NOT packedHex STREQUAL strippedHex)
        fail("${name} in the package is not ${built}, stripped")
    endif()

    # Its own icon's every image, and no image of another program's icon.
    foreach(icon IN LISTS icons)
        get_filename_component(iconName "${icon}" NAME)
        icon_images("${icon}" images)
        foreach(image IN LISTS images)
            string(FIND "${packedHex}" "${image}" at)
            if(icon STREQUAL ownIcon AND at EQUAL -1)
                fail("${name}: lacks an image of its icon ${iconName}")
            elseif(NOT icon STREQUAL ownIcon AND NOT at EQUAL -1)
                fail("${name}: carries an image of ${iconName}, another program's icon")
            endif()
        endforeach()
    endforeach()

    file(SIZE "${packed}" packedSize)
    file(SIZE "${built}" builtSize)
    string(APPEND report "\n  ${name}: ${packedSize} bytes (built with symbols: ${builtSize}); "
                         "no symbol table or debugging sections; x86-64; ${PRODUCT_NAME} "
                         "${VERSION} (${VERSION_NUMBERS}); its icon ${ownIconName}, "
                         "${iconImages} images; "
                         "manifest asInvoker, PerMonitorV2, Common-Controls 6, Windows 7 to 11")
endforeach()

# The readme as Notepad shows it, byte by byte in hex: file(READ) as text would hide the
# carriage returns.
get_filename_component(readmeName "${README}" NAME)
set(readme "${WORK}/zip/${readmeName}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${README}" "${readme}"
                RESULT_VARIABLE different)
if(NOT different EQUAL 0)
    fail("${readmeName} in the package differs from ${README}")
endif()
file(READ "${readme}" readmeHex HEX)
string(REGEX REPLACE "(..)" " \\1" readmeBytes "${readmeHex}")
string(REPLACE " 0d 0a" "" bareBytes "${readmeBytes} ")
string(FIND "${bareBytes}" " 0a " bareLineFeed)
string(FIND "${bareBytes}" " 0d " bareCarriageReturn)
if(NOT bareLineFeed EQUAL -1 OR NOT bareCarriageReturn EQUAL -1 OR readmeHex STREQUAL "")
    fail("the readme has line ends other than CR LF")
endif()
# Plain ASCII, no tabs: the same letters in every code page and editor.
if(bareBytes MATCHES " (0[0-9a-f]|1[0-9a-f]|7f|[89a-f][0-9a-f]) ")
    fail("the readme holds a byte other than printable ASCII and CR LF: ${CMAKE_MATCH_1}")
endif()
file(READ "${readme}" readmeText)
string(REPLACE "\r\n" "\n" readmeLines "${readmeText}")
string(REPEAT "[^\n]" 79 tooLong)
if(readmeLines MATCHES "(^|\n)(${tooLong}[^\n]*)")
    fail("the readme has a line longer than 78 characters: ${CMAKE_MATCH_2}")
endif()
string(FIND "${readmeText}" "Version ${VERSION}, " namesVersion)
if(namesVersion EQUAL -1 OR namesVersion GREATER 400)
    fail("the readme does not name the version at its top as \"Version ${VERSION}, <date>\"")
endif()

get_filename_component(zipName "${ZIP}" NAME)
list(JOIN entries ", " entries)
message(STATUS "package ${zipName}: ${entries}${report}\n"
               "  ${readmeName}: plain ASCII, CR LF line ends, lines of 78 characters at "
               "most, names Version ${VERSION}")
