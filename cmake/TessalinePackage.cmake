# The Debian package: `cpack -G DEB` in a build folder makes tessaline_<version>_amd64.deb.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(GZIP gzip REQUIRED)

# Debian's two files in the documentation folder: the copyright, and the changelog made from CHANGELOG.md.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright TYPE DOC)
set(debian_changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_command(
  OUTPUT ${debian_changelog}.gz
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/debian-changelog.py
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${TESSALINE_CONTACT} ${debian_changelog}
  COMMAND ${GZIP} -9nf ${debian_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian-changelog.py ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Writing the Debian changelog"
  VERBATIM)
add_custom_target(tessaline-debian-changelog ALL DEPENDS ${debian_changelog}.gz)
install(FILES ${debian_changelog}.gz TYPE DOC)

set(CPACK_PACKAGE_NAME tessaline)
set(CPACK_PACKAGE_VENDOR "The Tessaline developers")
set(CPACK_PACKAGE_CONTACT "${TESSALINE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fiber sections for ABAQUS beam elements")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSALINE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries' packages come from dpkg-shlibdeps; the window also needs Qt's platform plugins, which
# libqt6gui6 only recommends, and the faces its form and output boxes are laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
if(TESSALINE_WINDOW)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-crosextra-carlito, fonts-wqy-microhei")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
# The Python module is built for Debian's python3 of this release and gives NumPy arrays.
if(TESSALINE_PYTHON)
  string(REGEX MATCH "^[0-9]+\\.[0-9]+" python_release "${Python_VERSION}")
  math(EXPR python_next "${Python_VERSION_MINOR} + 1")
  set(python_depends "python3 (>= ${python_release}), python3 (<< ${Python_VERSION_MAJOR}.${python_next}), python3-numpy")
  if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${python_depends}")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${python_depends}")
  endif()
endif()
# The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessaline divides steel and reinforcement cross-sections into fibers and
writes the exact ABAQUS keyword text that declares every fiber as a rebar of
beam elements, with a check diagram that shows how the section was divided.
Seventeen kinds: pipe, box, I-section, plate, a circle of bars, a row of bars,
a single bar, an arc of bars, bars along a perimeter, bars at listed points,
the solid disc,
rectangle and polygon (any outline with holes and arcs, also read from a
DXF drawing), and rolled I and H sections, rectangular hollow sections,
angles and channels with their fillets, with a catalogue of the European
profiles by name; a section may be made of several parts.
.
The package holds the window (tessaline), whose composer puts a section
together from parts, and the command line (tessaline-cli), which gives the
same listing for scripts and machines without a display, also as CSV or
OpenSees fiber commands, with the section properties, and prints every
section of a section file in one batch run; the Python module tessaline
(fibers as NumPy arrays, the same listings) and the plain-Python wrapper
tessaline_cli for ABAQUS's own Python.")

include(CPack)
