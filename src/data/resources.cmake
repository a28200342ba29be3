# Catalogue data files and information pages, compiled into the program.
# Resource paths: ":/catalogues/<table>.tsv", ":/pages/<file>".
file(GLOB _catalogues CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/data/catalogues/*.tsv ${CMAKE_CURRENT_SOURCE_DIR}/data/pages/*)
# The two large catalogues (several MB) go through rcc's big-resources mode, which writes
# the data straight into an object file instead of a huge C++ array, and stay uncompressed
# so the loader can read them in place.
set(_large_catalogues ${CMAKE_CURRENT_SOURCE_DIR}/data/catalogues/mdKOATUU.tsv
                      ${CMAKE_CURRENT_SOURCE_DIR}/data/catalogues/mdSchools.tsv)
list(REMOVE_ITEM _catalogues ${_large_catalogues})
qt_add_resources(ormis_core "catalogues"
  PREFIX "/"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/data
  FILES ${_catalogues})
qt_add_resources(ormis_core "large_catalogues"
  PREFIX "/"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/data
  BIG_RESOURCES
  OPTIONS -no-compress
  FILES ${_large_catalogues})
