# The program's icon, drawn once as SVG (packaging/), rendered to PNG at 48 and 256 pixels at
# build time: the same files are the windows' icon (":/icons/program/<size>.png") and the
# installed hicolor icons (packaging/CMakeLists.txt).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_svg ${PROJECT_SOURCE_DIR}/packaging/${ORMIS_APP_ID}.svg)
set(_icons)
foreach(_size ${ORMIS_ICON_SIZES})
  set(_png ${ORMIS_ICON_DIR}/${_size}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORMIS_ICON_DIR}
    COMMAND ${RSVG_CONVERT} --width ${_size} --height ${_size} --output ${_png} ${_svg}
    DEPENDS ${_svg}
    COMMENT "Rendering the program's icon at ${_size} pixels")
  list(APPEND _icons ${_png})
endforeach()
qt_add_resources(ormis_ui "program_icon" PREFIX "/icons/program" BASE ${ORMIS_ICON_DIR}
                 FILES ${_icons})

set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/app/program_identity.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "ORMIS_APP_ID=\"${ORMIS_APP_ID}\"")
