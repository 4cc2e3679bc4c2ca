# Writes the catalogue of profiles as a C++ table: cmake -DOUT=FILE -DDATA=DIR -P MakeProfileTable.cmake.
# Each row of DATA's files becomes {designation, series, kind, {dimensions}, mass}, the texts as written.

set(rows "")
# FILE: its columns after the designation and the series (NAMES) and the kind they make.
function(add_rows file kind has_series)
  file(STRINGS ${DATA}/${file} lines)
  list(POP_FRONT lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "," ";" cells "${line}")
    list(POP_FRONT cells designation)
    if(has_series)
      list(POP_FRONT cells series)
    else()
      # The I-sections: the series is the designation's letters before its first digit.
      string(REGEX REPLACE " *[0-9].*$" "" series "${designation}")
    endif()
    list(POP_BACK cells mass)
    set(dims "")
    foreach(cell IN LISTS cells)
      string(APPEND dims "\"${cell}\", ")
    endforeach()
    string(APPEND rows "    {\"${designation}\", \"${series}\", \"${kind}\", {${dims}}, \"${mass}\"},\n")
  endforeach()
  set(rows "${rows}" PARENT_SCOPE)
endfunction()

add_rows(i-sections.csv ibeam FALSE)
add_rows(rectangular-hollow.csv rhs TRUE)
add_rows(circular-hollow.csv pipe TRUE)

file(WRITE ${OUT}.new "// Generated from data/profiles/*.csv by sections/MakeProfileTable.cmake.\n"
     "#include \"sections/Profiles.h\"\n\nnamespace tessaline {\n\n"
     "extern const std::span<const ProfileRow> ProfileRows;\n"
     "namespace {\nconstexpr ProfileRow Rows[] = {\n${rows}};\n}  // namespace\n\n"
     "const std::span<const ProfileRow> ProfileRows = Rows;\n\n}  // namespace tessaline\n")
# Untouched when it is the same, so that nothing is built again for nothing.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
