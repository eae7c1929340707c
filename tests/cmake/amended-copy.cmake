# Usage: cmake -D scratch=<folder> -P amended-copy.cmake
# Amends a small file in each way that the build's amendments take, and sees every call that cannot be carried out as
# written end the configuration with its reason. Each call runs in a CMake of its own, since a failure ends it.
cmake_minimum_required(VERSION 3.25)

set(function_file "${CMAKE_CURRENT_LIST_DIR}/../../cmake/AmendedCopy.cmake")
set(source "${scratch}/source.txt")
set(copy "${scratch}/copy.txt")
# Twice "alpha", once each of the others; one text holds a semicolon, as C++ does, which a list would split.
set(original "alpha beta gamma;delta\nalpha epsilon\n")
set(failures)

file(REMOVE_RECURSE "${scratch}")
file(WRITE "${source}" "${original}")

# Calls ordalix_amended_copy(<source> <copy> <arguments>), with the arguments as they would be written in the build,
# and leaves its exit status in `status` and what it printed, in one line, in `printed`.
function(amend arguments)
    file(REMOVE "${copy}")
    file(WRITE "${scratch}/call.cmake"
         "cmake_minimum_required(VERSION 3.25)\ninclude(\"${function_file}\")\n"
         "ordalix_amended_copy(\"${source}\" \"${copy}\" ${arguments})\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -P "${scratch}/call.cmake" RESULT_VARIABLE status
                    OUTPUT_VARIABLE printed ERROR_VARIABLE printed)
    string(REGEX REPLACE "[ \n]+" " " printed "${printed}")  # CMake breaks long messages into lines
    set(status "${status}" PARENT_SCOPE)
    set(printed "${printed}" PARENT_SCOPE)
endfunction()

# expect_copy(<arguments> <content of the copy>)
function(expect_copy arguments expected)
    amend("${arguments}")
    if(NOT status EQUAL 0)
        list(APPEND failures "${arguments}: failed: ${printed}")
    elseif(NOT EXISTS "${copy}")
        list(APPEND failures "${arguments}: made no copy")
    else()
        file(READ "${copy}" made)
        if(NOT made STREQUAL expected)
            list(APPEND failures "${arguments}: made '${made}' instead of '${expected}'")
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# expect_refusal(<arguments> <part of the message>): the configuration ends with the message, and no copy is made.
function(expect_refusal arguments message)
    amend("${arguments}")
    if(status EQUAL 0)
        list(APPEND failures "${arguments}: was carried out")
    elseif(NOT printed MATCHES "CMake Error.*${message}")
        list(APPEND failures "${arguments}: did not say '${message}' but: ${printed}")
    endif()
    if(EXISTS "${copy}")
        list(APPEND failures "${arguments}: made a copy all the same")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

expect_copy([["beta" "BETA"]] "alpha BETA gamma;delta\nalpha epsilon\n")
expect_copy([["gamma;delta" "zeta"]] "alpha beta zeta\nalpha epsilon\n")
expect_copy([["beta" "eta" "eta gamma" "theta"]] "alpha theta;delta\nalpha epsilon\n")  # each on the result before it
expect_copy([[EVERY "alpha" "iota"]] "iota beta gamma;delta\niota epsilon\n")
expect_copy([["epsilon" "beta" EVERY "beta" "kappa" "gamma" "lambda"]] "alpha kappa lambda;delta\nalpha kappa\n")
expect_copy([["beta " ""]] "alpha gamma;delta\nalpha epsilon\n")

expect_refusal([["beta" "BETA" "gamma"]] "ends without the new text for 'gamma'")
expect_refusal([[EVERY "alpha"]] "ends without the new text for 'alpha'")
expect_refusal([["beta" "BETA" EVERY]] "ends in EVERY")
expect_refusal([["" "xi"]] "has an empty old text")
expect_refusal([["omicron" "pi"]] "no longer holds the text 'omicron'")
expect_refusal([[EVERY "omicron" "pi"]] "no longer holds the text 'omicron'")
expect_refusal([["beta" "rho" "beta" "sigma"]] "no longer holds the text 'beta'")
expect_refusal([["alpha" "tau"]] "holds the text 'alpha' 2 times")
expect_refusal([[EVERY "beta" "alpha" "alpha" "chi"]] "holds the text 'alpha' 3 times")  # EVERY is for its pair alone

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
