# Rooms: one include root per room under build/rooms, made of links into the source tree, so that a
# layer compiled against some roots cannot even find the headers of another room.
#   engine     the engine's face: every folder of engine/ but gl/
#   engine-gl  engine/gl, the GL back end
#   services, game, content
set(KELDWYN_ROOMS ${CMAKE_BINARY_DIR}/rooms)
file(REMOVE_RECURSE ${KELDWYN_ROOMS})  # the links only: a removal never follows them
file(GLOB engine_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*)
foreach(folder ${engine_folders})
  if(IS_DIRECTORY ${folder})
    get_filename_component(name ${folder} NAME)
    set(room engine)
    if(name STREQUAL "gl")
      set(room engine-gl)
    endif()
    file(MAKE_DIRECTORY ${KELDWYN_ROOMS}/${room}/engine)
    file(CREATE_LINK ${folder} ${KELDWYN_ROOMS}/${room}/engine/${name} SYMBOLIC)
  endif()
endforeach()
foreach(room services game content)
  file(MAKE_DIRECTORY ${KELDWYN_ROOMS}/${room})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${KELDWYN_ROOMS}/${room}/${room} SYMBOLIC)
endforeach()

# keldwyn_layer(NAME DIR SEES rooms... FACE rooms... [PUBLIC deps...] [PRIVATE deps...]): a static
# library of every .cpp under DIR. Its sources see the SEES rooms and nothing else of the tree (the
# view NAME_view holds them); the layers and programs that link it see its FACE rooms. A layer with
# no sources yet is an interface library with the same face and links.
function(keldwyn_layer name dir)
  cmake_parse_arguments(ARG "" "" "SEES;FACE;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name}_view INTERFACE)
  foreach(room ${ARG_SEES})
    target_include_directories(${name}_view INTERFACE ${KELDWYN_ROOMS}/${room})
  endforeach()
  # The outside headers every room's headers may use.
  target_link_libraries(${name}_view INTERFACE glm::glm nlohmann_json::nlohmann_json)
  set(face "")
  foreach(room ${ARG_FACE})
    list(APPEND face ${KELDWYN_ROOMS}/${room})
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} INTERFACE ${face})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${name}_view ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${face})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# keldwyn_layer_probe(NAME VIEW HEADER): a source that includes HEADER and nothing else, compiled
# against a layer's view only when asked for (cmake --build . --target NAME); the layering test
# builds the probes and checks which fail.
function(keldwyn_layer_probe name view header)
  set(source ${CMAKE_BINARY_DIR}/layer-probes/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${name} PRIVATE ${view})
endfunction()

# keldwyn_test(NAME DIR deps...): one test binary of every .cpp under DIR, its cases known to CTest.
# Tests see the whole tree, their own support headers (tests/...) included.
function(keldwyn_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KELDWYN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# Compile definitions for a layer, whether it has sources yet or not.
function(keldwyn_layer_definitions name scope)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    if(scope STREQUAL "PUBLIC")
      target_compile_definitions(${name} INTERFACE ${ARGN})
    endif()
  else()
    target_compile_definitions(${name} ${scope} ${ARGN})
  endif()
endfunction()
