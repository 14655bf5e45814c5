# What `cmake --install` and the Debian package give a user: the installed program, the
# manual page and the bash completion, each checked as a user meets it.
set(install_env "PK_BUILD_DIR=${PROJECT_BINARY_DIR}" "PK_BINARY=$<TARGET_FILE:pkeeper>")
foreach(name install_tree install_manual_page install_completion)
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${name}.sh)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${install_env}" TIMEOUT 120
    SKIP_RETURN_CODE 77)
endforeach()
# cmake --install writes its manifest into the build tree.
set_tests_properties(install_tree PROPERTIES RESOURCE_LOCK install_manifest)
# Once, in the plain build: the package carries its program stripped, and lintian takes
# a while on a busy machine.
if(NOT PK_SANITIZE)
  add_test(NAME install_debian_package COMMAND bash
    ${CMAKE_CURRENT_SOURCE_DIR}/install_debian_package.sh)
  set_tests_properties(install_debian_package PROPERTIES ENVIRONMENT "${install_env}"
    TIMEOUT 600 SKIP_RETURN_CODE 77 RESOURCE_LOCK install_manifest)
endif()
