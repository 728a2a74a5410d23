# The plug-in folder as the engine module deploys it, staged under the build folder: the core
# in the deploy folder beside the WebRTC process (which Tools/vantor-webrtc builds there), and
# the signalling server three folders up from it, where the core looks for node and meetpoint.
# node is the system's, meetpoint the source folder (its node_modules come from scripts/deps).
set(VANTOR_PLUGIN_DIR ${CMAKE_BINARY_DIR}/Plugin)
set(VANTOR_PLUGIN_DEPLOY_DIR ${VANTOR_PLUGIN_DIR}/Tessaly/x64/Deploy)
set(VANTOR_PLUGIN_NODEJS_DIR ${VANTOR_PLUGIN_DIR}/Tessaly/Tessaly/Thirdparty/WebRTC/NodeJS)
find_program(VANTOR_PLUGIN_NODE node REQUIRED)

add_custom_target(VantorPluginLayout ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_PLUGIN_DEPLOY_DIR} ${VANTOR_PLUGIN_NODEJS_DIR}
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:Tessaly> ${VANTOR_PLUGIN_DEPLOY_DIR}/$<TARGET_FILE_NAME:Tessaly>
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${VANTOR_PLUGIN_NODE} ${VANTOR_PLUGIN_NODEJS_DIR}/node
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/Tools/meetpoint ${VANTOR_PLUGIN_NODEJS_DIR}/meetpoint-nodejs
  COMMENT "Staging the plug-in layout in ${VANTOR_PLUGIN_DIR}"
  VERBATIM)
add_dependencies(VantorPluginLayout Tessaly vantor-webrtc)

# The end-to-end test of the viewport stream runs the core from the staged deploy folder.
if(VANTOR_BUILD_TESTS)
  target_compile_definitions(TessalyCompanionPortTests PRIVATE VANTOR_PLUGIN_DEPLOY_DIR="${VANTOR_PLUGIN_DEPLOY_DIR}/")
  add_dependencies(TessalyCompanionPortTests VantorPluginLayout)
endif()
