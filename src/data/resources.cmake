# Catalogue data files and information pages, compiled into the program.
# Resource paths: ":/catalogues/<table>.tsv", ":/pages/<file>".
file(GLOB _catalogues CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/data/catalogues/*.tsv ${CMAKE_CURRENT_SOURCE_DIR}/data/pages/*)
qt_add_resources(ormis_core "catalogues"
  PREFIX "/"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/data
  FILES ${_catalogues})
