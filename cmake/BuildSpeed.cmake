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

# Debug information is line tables only: backtraces, sanitizer reports and profilers keep their
# files and lines, and a source compiles in about two thirds of the time.
option(VANTOR_FULL_DEBUG_INFO "Full debug information instead of line tables" OFF)
set(VANTOR_DEBUG_INFO_OPTIONS "")
if(NOT VANTOR_FULL_DEBUG_INFO)
  set(VANTOR_DEBUG_INFO_OPTIONS $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
add_compile_options(${VANTOR_DEBUG_INFO_OPTIONS})

# vantor_test_code(<targets...>): test programs and their helpers compile unoptimised. Their own
# speed never matters, what they test keeps the build's level, and a test source compiles in about
# half the time under the sanitizers, where clang's optimiser takes twice the time of the
# instrumented code's generation, and in four fifths of the time of -Og otherwise. Test programs
# link at fixed addresses: a position-independent one carries over a million relocations under
# AddressSanitizer, which every case's process applied before it started.
function(vantor_test_code)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -O0)
    set_property(TARGET ${target} PROPERTY VANTOR_UNITY_BATCH_SIZE 48)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -no-pie)
    endif()
  endforeach()
endfunction()

# vantor_widget_code(<targets...>): code that builds widgets, which is long to compile and brief to
# run, compiles at -O0 under AddressSanitizer: clang's optimiser takes more than half of the time
# of such a batch there (an editor-module batch 24 s of CPU against 53 s at -O1), while the
# sanitizer checks every access and operation as written all the same.
function(vantor_widget_code)
  if(VANTOR_SANITIZE)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -O0)
    endforeach()
  endif()
endfunction()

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

# vantor_unity(<target>): compiles the target's sources sixteen at a time, each batch one source
# that includes them, so the headers they share are read, and the templates and inline functions
# they share compiled, once per batch instead of once per source: sixteen compile in about four
# fifths of the time of two batches of eight, and thirty-two optimised ones in more than two
# batches of sixteen. Unoptimised test code (vantor_test_code) compiles forty-eight at a time:
# there the headers and the templates are most of a batch's time, and forty-eight of the editor
# tests' sources compiled in 41 s of one core against 74 s as three batches under gcc, and in 41 s
# against 52 s under clang's AddressSanitizer. A batch includes its sources by a path relative to
# itself, so it compiles to the same command in every clone and the cache serves it. The header
# tool's generated sources are batched the same way; sources with definitions of their own,
# marked SKIP_UNITY_BUILD_INCLUDE, or generated otherwise compile alone. The batches are formed
# once the whole project is configured, when every definition is known.
function(vantor_unity target)
  # A deferred call reads its arguments when it runs: the value goes in now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _vantor_unity_batches [[${target}]])")
endfunction()

function(_vantor_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(written "")
  set(reflection "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
    get_source_file_property(definitions ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    get_source_file_property(alone ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUDE)
    get_source_file_property(generated ${source} TARGET_DIRECTORY ${target} GENERATED)
    if(definitions OR alone)
      continue()
    endif()
    # The header tool's sources are batched apart from the written ones, so that editing a header
    # recompiles its reflection's batch and never the batches of the sources that include it.
    if(generated)
      if(source MATCHES "\\.gen\\.cpp$")
        list(APPEND reflection ${source})
      endif()
    else()
      list(APPEND written ${source})
    endif()
  endforeach()
  get_target_property(size ${target} VANTOR_UNITY_BATCH_SIZE)
  if(NOT size)
    set(size 16)
  endif()
  _vantor_unity_series(${target} ${binary_dir}/${target}.unity Batch ${size} "${written}")
  _vantor_unity_series(${target} ${binary_dir}/${target}.unity ReflectionBatch ${size} "${reflection}")
endfunction()

# Batches of <size> of the sources, named <prefix><index>.cpp in the batch folder.
function(_vantor_unity_series target batch_dir prefix size sources)
  set(batch "")
  set(batch_index 0)
  set(count 0)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${batch_dir} ${source})
    string(APPEND batch "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR full "${count} % ${size}")
    if(full EQUAL 0)
      _vantor_unity_batch(${target} ${batch_dir}/${prefix}${batch_index}.cpp "${batch}")
      math(EXPR batch_index "${batch_index} + 1")
      set(batch "")
    endif()
  endforeach()
  if(batch)
    _vantor_unity_batch(${target} ${batch_dir}/${prefix}${batch_index}.cpp "${batch}")
  endif()
  if(sources)
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  endif()
endfunction()

function(_vantor_unity_batch target file content)
  # Written only when it changes, so a configure does not recompile every batch.
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
  target_sources(${target} PRIVATE ${file})
  # GCC takes an included source for a header and warns of every test fixture in an anonymous
  # namespace; each source is its own file all the same.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
endfunction()
