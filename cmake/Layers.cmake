# The layer libraries and the two checks that keep them layered.
#
# TOLMAR_LAYER_FOLDERS lists the folders of src/ lowest first. A folder may include and call
# only itself and the folders before it:
#  - the include check (target tolmar_layer_includes, part of every build) fails on an
#    #include "<folder>/..." of a folder after the including file's own;
#  - the link check of a layer (tolmar_layer_link_<name>) links every object of the layer's
#    library against the layers below only, so a call into a layer above is an undefined
#    reference.
# tolmar_<folder> holds src/<folder>/*.cpp for the layers without a display and links the
# library of the folder below it; the window layers (ui, platform/qt) are defined in the
# top CMakeLists.txt, with Qt.

function(tolmar_layer_link_check name)
  add_executable(tolmar_layer_link_${name} ${CMAKE_SOURCE_DIR}/cmake/LayerLinkCheck.cpp)
  target_link_libraries(tolmar_layer_link_${name} PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,tolmar_${name}>")
  set_target_properties(tolmar_layer_link_${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-checks)
endfunction()

add_custom_target(tolmar_layer_includes ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DLAYERS=${TOLMAR_LAYER_FOLDERS}"
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
  COMMENT "Checking that every folder of src/ includes only the folders below it"
  VERBATIM)

set(below "")
foreach(layer ${TOLMAR_CORE_LAYERS})
  file(GLOB layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  list(REMOVE_ITEM layer_sources ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
  add_library(tolmar_${layer} STATIC ${layer_sources})
  target_include_directories(tolmar_${layer} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(below)
    target_link_libraries(tolmar_${layer} PUBLIC tolmar_${below})
  endif()
  add_dependencies(tolmar_${layer} tolmar_layer_includes)
  tolmar_layer_link_check(${layer})
  set(below ${layer})
endforeach()
