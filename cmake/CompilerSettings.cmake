set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# The core is linked into plug-ins and stand-in libraries as well as programs.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(WITH_WERROR "Treat compiler warnings as errors (continuous integration builds so)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(WITH_WERROR)
  add_compile_options(-Werror)
endif()

# The core holds the byte layouts and the model's arithmetic, where a silent
# narrowing or a shadowed name is a wrong byte in an image; it is built with
# the stricter warnings. Qt's headers are not clean under them, so the GUI is not.
set(LIR_STRICT_WARNINGS -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor)

if(WITH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a build with AddressSanitizer; continuous
# integration builds the threaded USB transport and its tests with it apart.
option(WITH_TSAN "Build with ThreadSanitizer (the USB transport and protocol tests)" OFF)
if(WITH_TSAN)
  if(WITH_SANITIZE)
    message(FATAL_ERROR "WITH_TSAN and WITH_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds every source below the current folder to a target. Files are picked up
# by name, so adding a file or a folder needs no edit of build files.
function(lir_add_tree_sources target)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  target_sources(${target} PRIVATE ${_sources})
endfunction()
