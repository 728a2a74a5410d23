# vantor_fuzz_targets(<group> <folder> [LINK <libraries>...]): one libFuzzer program per
# <folder>/<Reader>Fuzz.cpp, named <Reader>Fuzz and linked with the libraries, with its seed corpus
# in <folder>/corpus/<Reader>Fuzz (scripts/test runs each), all built by the target <group>.
# Their own code is instrumented for the coverage the fuzzer steers by.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-x86_64.a
                OUTPUT_VARIABLE VANTOR_FUZZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)

function(vantor_fuzz_targets group folder)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*Fuzz.cpp)
  add_custom_target(${group})
  foreach(source ${sources})
    get_filename_component(target ${source} NAME_WE)
    add_executable(${target} ${source})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    # Linked as a library rather than by -fsanitize=fuzzer, which names the C++ library ahead of the
    # shared sanitizer runtime that must be loaded first.
    target_link_libraries(${target} PRIVATE ${ARG_LINK} ${VANTOR_FUZZER_RUNTIME})
    add_dependencies(${group} ${target})
  endforeach()
endfunction()
