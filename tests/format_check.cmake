# Checks that every C++ source of the tree follows .clang-format: prints the
# files that do not and fails. Run as
#   cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P format_check.cmake
# To put a file right: clang-format -i FILE (from the top of the tree).
set(code_dirs platform media engine frontend ages app tools tests bench fuzz)
set(sources "")
foreach(dir IN LISTS code_dirs)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
list(LENGTH sources count)
if(count EQUAL 0)
    message(FATAL_ERROR "format check: no C++ sources found under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
    # Each complaint starts "FILE:LINE:COLUMN: error: code should be clang-formatted".
    string(REGEX MATCHALL "[^\n]*: error: [^\n]*" lines "${complaints}")
    set(unformatted "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error:.*" "" file "${line}")
        file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
        list(APPEND unformatted ${relative})
    endforeach()
    list(REMOVE_DUPLICATES unformatted)
    list(JOIN unformatted "\n  " listed)
    message(FATAL_ERROR "these files do not follow .clang-format (run clang-format -i on them):\n  ${listed}")
endif()
message(STATUS "format check: ${count} files follow .clang-format")
