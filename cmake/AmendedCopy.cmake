include_guard()

# Copies a dependency's file into the build folder with some texts replaced, and fails when one is no longer there:
# ordalix_amended_copy(<source> <destination> <old text> <new text> [<old text> <new text>...])
function(ordalix_amended_copy source destination)
    file(READ "${source}" content)
    foreach(new_at RANGE 3 ${ARGC} 2)
        math(EXPR old_at "${new_at} - 1")
        string(FIND "${content}" "${ARGV${old_at}}" position)
        if(position EQUAL -1)
            message(FATAL_ERROR "${source} no longer holds the text '${ARGV${old_at}}'")
        endif()
        string(REPLACE "${ARGV${old_at}}" "${ARGV${new_at}}" content "${content}")
    endforeach()

    # An unchanged copy keeps its date, so that nothing is compiled again.
    file(WRITE "${destination}.new" "${content}")
    file(COPY_FILE "${destination}.new" "${destination}" ONLY_IF_DIFFERENT)
    file(REMOVE "${destination}.new")
endfunction()
