option(TARVO_TESTS "Build the tests and benchmarks" ON)
option(TARVO_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)
option(TARVO_WERROR "Treat warnings as errors" ON)
set(TARVO_SANITIZE "" CACHE STRING "Sanitizers, as for -fsanitize=")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Tables of aggregates leave their trailing members at the defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffunction-sections -fdata-sections)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict) # GCC 12 reports `"literal" + std::string` when optimising (bug 105651).
  # GCC 12 also reports the members of a std::variant's inactive alternatives as uninitialised (bug 105562).
  add_compile_options(-Wno-maybe-uninitialized)
endif()
if(TARVO_WERROR)
  add_compile_options(-Werror)
endif()

if(TARVO_SANITIZE)
  add_compile_options(-fsanitize=${TARVO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${TARVO_SANITIZE})
  find_program(MOLD mold)
  if(MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

if(WIN32)
  # SSE arithmetic rounds doubles as on Linux; hosts keep the stack aligned to four bytes only.
  add_compile_options(-msse2 -mfpmath=sse -mstackrealign -Wa,-mbig-obj -fno-function-sections -fno-data-sections)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
  add_link_options(-static)
endif()
