target_link_libraries(${_name} PRIVATE sorvane::exchange sorvane::edgesim sorvane::platform_testing)
