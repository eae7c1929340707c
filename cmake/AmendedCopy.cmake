include_guard()

# Copies a dependency's file into the build folder with some texts replaced:
# ordalix_amended_copy(<source> <destination> [EVERY] <old text> <new text> [[EVERY] <old text> <new text>...])
# Each old text must be there exactly once, so that a new version of the file can neither take an amendment somewhere
# unforeseen nor drop it. EVERY before a pair replaces each of the old text's occurrences, of which there must be at
# least one; so no old text can be the word EVERY itself. The pairs take effect in turn, each on the file as the pairs
# before it left it. The configuration fails on an old text that is empty, that has no new text after it, or that is
# found other than as many times as it should be.
function(ordalix_amended_copy source destination)
    file(READ "${source}" content)
    set(at 2)
    while(at LESS ARGC)
        set(every FALSE)
        if("${ARGV${at}}" STREQUAL "EVERY")
            set(every TRUE)
            math(EXPR at "${at} + 1")
            if(NOT at LESS ARGC)
                message(FATAL_ERROR "The amendment of ${source} ends in EVERY, with no texts after it")
            endif()
        endif()
        math(EXPR new_at "${at} + 1")
        if(NOT new_at LESS ARGC)
            message(FATAL_ERROR "The amendment of ${source} ends without the new text for '${ARGV${at}}'")
        endif()
        set(old "${ARGV${at}}")
        if(old STREQUAL "")
            message(FATAL_ERROR "The amendment of ${source} has an empty old text")
        endif()

        # Occurrences that do not overlap, as the replacement sees them.
        string(REPLACE "${old}" "" rest "${content}")
        string(LENGTH "${content}" content_length)
        string(LENGTH "${rest}" rest_length)
        string(LENGTH "${old}" old_length)
        math(EXPR found "(${content_length} - ${rest_length}) / ${old_length}")
        if(found EQUAL 0)
            message(FATAL_ERROR "${source} no longer holds the text '${old}'")
        elseif(found GREATER 1 AND NOT every)
            message(FATAL_ERROR
                    "${source} holds the text '${old}' ${found} times: amend one of them with a longer text, or all "
                    "with EVERY")
        endif()
        string(REPLACE "${old}" "${ARGV${new_at}}" content "${content}")
        math(EXPR at "${new_at} + 1")
    endwhile()

    # An unchanged copy keeps its date, so that nothing is compiled again.
    file(WRITE "${destination}.new" "${content}")
    file(COPY_FILE "${destination}.new" "${destination}" ONLY_IF_DIFFERENT)
    file(REMOVE "${destination}.new")
endfunction()
