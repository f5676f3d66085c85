# Warnings are errors in our own code; third-party headers come in as system headers.
set(KESTRA_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KESTRA_WARNINGS -Wno-stringop-overflow -Wno-format-truncation)
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

if(KESTRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1 -g)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KESTRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
