# The source folders are layers, one static library each. A library's include root in the build tree holds only its
# own folder, so a folder sees another one only through a library it links: an include that runs upward, or a widget
# header in a folder that does not link Qt Widgets, does not compile.

# poster_layer(<folder> <target> LINKS <libraries>...): every .cpp and .h of src/<folder> but main.cpp.
function(poster_layer folder target)
    cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "LINKS")
    set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})

    set(root ${PROJECT_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${dir} ${root}/${folder} RESULT linked SYMBOLIC)
    if(linked EQUAL 0)
        target_include_directories(${target} PUBLIC ${root})
    else()
        # Windows without the right to make symbolic links: the program still builds, only the check is lost.
        message(WARNING "No symbolic link for src/${folder} (${linked}): the layers are not enforced in this build")
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    endif()
    target_link_libraries(${target} PUBLIC ${layer_LINKS})
endfunction()
