# Report templates, their fixed texts and the fonts they print with, compiled into the program.
# Resource paths: ":/reports/<report>.json", ":/reports/texts/<file>", ":/reports/pictures/<file>",
# ":/fonts/<file>.ttf".
set(ORMIS_PDF_OWNER_PASSWORD "Kp4z" CACHE STRING "Owner password of exported PDF documents")

# Only the exporter sees the password.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/reports/pdf_export.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "ORMIS_PDF_OWNER_PASSWORD=\"${ORMIS_PDF_OWNER_PASSWORD}\"")

file(GLOB _report_files CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/reports/templates/*.json
     ${CMAKE_CURRENT_SOURCE_DIR}/reports/texts/*
     ${CMAKE_CURRENT_SOURCE_DIR}/reports/pictures/*)
set(_report_aliases)
foreach(_file ${_report_files})
  file(RELATIVE_PATH _rel ${CMAKE_CURRENT_SOURCE_DIR}/reports ${_file})
  string(REPLACE "templates/" "" _rel ${_rel})
  set_source_files_properties(${_file} PROPERTIES QT_RESOURCE_ALIAS ${_rel})
endforeach()
qt_add_resources(ormis_core "reports" PREFIX "/reports" FILES ${_report_files})

# Liberation Serif and Sans (SIL Open Font License, see docs/licenses/) are copied from the
# system's fonts at build time rather than kept in the repository.
set(ORMIS_LIBERATION_DIR "/usr/share/fonts/truetype/liberation2" CACHE PATH
    "Folder of the Liberation TrueType fonts")
set(_fonts)
foreach(_family Sans Serif)
  foreach(_style Regular Bold Italic BoldItalic)
    set(_name Liberation${_family}-${_style}.ttf)
    if(NOT EXISTS ${ORMIS_LIBERATION_DIR}/${_name})
      message(FATAL_ERROR "Missing font ${ORMIS_LIBERATION_DIR}/${_name} (fonts-liberation2)")
    endif()
    configure_file(${ORMIS_LIBERATION_DIR}/${_name} ${CMAKE_CURRENT_BINARY_DIR}/fonts/${_name} COPYONLY)
    list(APPEND _fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts/${_name})
  endforeach()
endforeach()
qt_add_resources(ormis_core "fonts" BIG_RESOURCES PREFIX "/fonts" BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts
                 FILES ${_fonts})
