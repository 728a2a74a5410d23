# What makes the build fast without changing what it builds: a compiler cache shared by every
# clone on the machine and a fast linker. Precompiled headers are left out on purpose: ccache
# hashes the whole precompiled header (over 100 MB here) for every source that uses it, which made
# a cache hit cost 1.7 s of CPU instead of 0.1 s, more than they saved on a cold build.

# The cache lives outside the clone (ccache's own folder in the user's cache), and paths under
# the clone are hashed relative to it, so a fresh clone of a commit another clone built starts
# warm. The sloppiness lets freshly checked-out or generated headers be cached.
option(VANTOR_CCACHE "Compile through ccache when it is installed" ON)
find_program(VANTOR_CCACHE_PROGRAM ccache)
if(VANTOR_CCACHE AND VANTOR_CCACHE_PROGRAM)
  set(VANTOR_CCACHE_SIZE "10G" CACHE STRING "Largest size of the compiler cache")
  set(launcher ${CMAKE_COMMAND} -E env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=true
    CCACHE_MAXSIZE=${VANTOR_CCACHE_SIZE}
    CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime
    ${VANTOR_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# mold links the many shared libraries and test programs in a fraction of ld's time.
find_program(VANTOR_MOLD_PROGRAM ld.mold)
if(VANTOR_MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# vantor_path_definitions(<target> SOURCES <files...> DEFINITIONS <NAME="path">...): definitions
# that hold a path of this clone go only on the sources that use them, so that every other source
# of the target compiles to the same command in any clone and the cache serves it. The target
# names the folder whose targets compile those sources.
function(vantor_path_definitions target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEFINITIONS" ${ARGN})
  set_property(SOURCE ${ARG_SOURCES} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS ${ARG_DEFINITIONS})
endfunction()
