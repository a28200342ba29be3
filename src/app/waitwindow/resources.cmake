# The wait window's pictures: ":/icons/MESICON9.png" (hourglass), ":/icons/MAINICON.png".
qt_add_resources(ormis_ui "waitwindow_icons"
  PREFIX "/icons"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/app/waitwindow/icons
  FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/waitwindow/icons/MESICON9.png
        ${CMAKE_CURRENT_SOURCE_DIR}/app/waitwindow/icons/MAINICON.png)
