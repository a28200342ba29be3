# The wait window's pictures: ":/icons/MESICON9.png" (hourglass), ":/icons/MAINICON.png".
qt_add_resources(ormis_waitwindow "waitwindow_icons"
  PREFIX "/icons"
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/waitwindow/icons
  FILES ${CMAKE_CURRENT_SOURCE_DIR}/waitwindow/icons/MESICON9.png
        ${CMAKE_CURRENT_SOURCE_DIR}/waitwindow/icons/MAINICON.png)
