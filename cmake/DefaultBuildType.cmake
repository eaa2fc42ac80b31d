# Included before project(): a build without a given type is a Release build. project() would otherwise leave it
# empty (no optimisation) or, with some toolchains, settle on Debug. Multi-configuration generators ignore it.
if(NOT DEFINED CMAKE_BUILD_TYPE OR CMAKE_BUILD_TYPE STREQUAL "")
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type (Release, Debug, RelWithDebInfo, MinSizeRel)" FORCE)
endif()
