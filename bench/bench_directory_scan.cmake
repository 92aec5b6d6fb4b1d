target_link_libraries(${_name} PRIVATE sorvane::support sorvane::platform)
