# Installs the Python module and its stubs for the prefix that `cmake
# --install` installs into (VORN_PYTHON_* are set just before).
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(folder lib/python3/dist-packages)
else()
  set(folder lib/python${VORN_PYTHON_VERSION}/site-packages)
endif()
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
file(INSTALL ${VORN_PYTHON_MODULE} ${VORN_PYTHON_STUBS} DESTINATION "${CMAKE_INSTALL_PREFIX}/${folder}")
# file(INSTALL) is not stripped with the targets (cpack, install --strip).
if(CMAKE_INSTALL_DO_STRIP)
  get_filename_component(module "${VORN_PYTHON_MODULE}" NAME)
  execute_process(COMMAND ${VORN_STRIP} "${destination}/${module}")
endif()
