# Finds inih, the INI file parser: through pkg-config where there is one (Debian), else by its header and library
# (Windows, or a copy of its own under CMAKE_PREFIX_PATH). Defines the imported target Inih::Inih.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(PC_INIH QUIET inih)
endif()

find_path(Inih_INCLUDE_DIR ini.h HINTS ${PC_INIH_INCLUDE_DIRS})
find_library(Inih_LIBRARY NAMES inih libinih HINTS ${PC_INIH_LIBRARY_DIRS})
mark_as_advanced(Inih_INCLUDE_DIR Inih_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Inih
    REQUIRED_VARS Inih_LIBRARY Inih_INCLUDE_DIR
    VERSION_VAR PC_INIH_VERSION)

if(Inih_FOUND AND NOT TARGET Inih::Inih)
    add_library(Inih::Inih UNKNOWN IMPORTED)
    set_target_properties(Inih::Inih PROPERTIES
        IMPORTED_LOCATION "${Inih_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${Inih_INCLUDE_DIR}"
        INTERFACE_COMPILE_OPTIONS "${PC_INIH_CFLAGS_OTHER}")
endif()
