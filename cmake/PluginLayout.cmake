# The plug-in folder as the engine module deploys it, staged under the build folder: its
# descriptor (Vantor.uplugin, at the root of the repository as at a plug-in's) and module libraries, the core in the deploy folder beside its codec library and the WebRTC process (which
# Tools/vantor-webrtc builds there) and every library the runtime module loads, under the Linux form of its Windows
# name ("X.dll" is "libX.so"), and the signalling server three folders up from the core, where
# the core looks for node and meetpoint. node is the system's, meetpoint the source folder (its
# node_modules come from scripts/deps). Its Content folder holds the packages Tools/PluginContent
# writes.
set(VANTOR_PLUGIN_DIR ${CMAKE_BINARY_DIR}/Plugin)
set(VANTOR_PLUGIN_DEPLOY_DIR ${VANTOR_PLUGIN_DIR}/Tessaly/x64/Deploy)
set(VANTOR_PLUGIN_NODEJS_DIR ${VANTOR_PLUGIN_DIR}/Tessaly/Tessaly/Thirdparty/WebRTC/NodeJS)
find_program(VANTOR_PLUGIN_NODE node REQUIRED)

# The core uses the system OpenCV; the plug-in names it as the one library of the Windows build.
find_package(OpenCV 4 REQUIRED COMPONENTS core)

set(VANTOR_PLUGIN_PRELOADS libGLESV2 libEGL Qt5Core Qt5Gui Qt5Widgets Qt5Network
  boost_chrono-vc141-mt-x64-1_75 boost_thread-vc141-mt-x64-1_75)
set(preload_links)
foreach(preload IN LISTS VANTOR_PLUGIN_PRELOADS)
  list(APPEND preload_links COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:preload_standin> ${VANTOR_PLUGIN_DEPLOY_DIR}/lib${preload}.so)
endforeach()

add_custom_target(VantorPluginLayout ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_PLUGIN_DEPLOY_DIR} ${VANTOR_PLUGIN_NODEJS_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_PLUGIN_DIR}/Binaries/Linux
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/Vantor.uplugin ${VANTOR_PLUGIN_DIR}/Vantor.uplugin
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/Resources ${VANTOR_PLUGIN_DIR}/Resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/Shaders ${VANTOR_PLUGIN_DIR}/Shaders
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:VantorRuntime> ${VANTOR_PLUGIN_DIR}/Binaries/Linux/$<TARGET_FILE_NAME:VantorRuntime>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:Vantor> ${VANTOR_PLUGIN_DIR}/Binaries/Linux/$<TARGET_FILE_NAME:Vantor>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:VantorRendering> ${VANTOR_PLUGIN_DIR}/Binaries/Linux/$<TARGET_FILE_NAME:VantorRendering>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:VantorNDIIOShaders> ${VANTOR_PLUGIN_DIR}/Binaries/Linux/$<TARGET_FILE_NAME:VantorNDIIOShaders>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:Tessaly> ${VANTOR_PLUGIN_DEPLOY_DIR}/$<TARGET_FILE_NAME:Tessaly>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:TessalyCodecs> ${VANTOR_PLUGIN_DEPLOY_DIR}/$<TARGET_FILE_NAME:TessalyCodecs>
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:natnet_standin> ${VANTOR_PLUGIN_DEPLOY_DIR}/libNatNetLib.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:ndi_standin> ${VANTOR_PLUGIN_DEPLOY_DIR}/libProcessing.NDI.Lib.x64.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:vicon_standin> ${VANTOR_PLUGIN_DEPLOY_DIR}/libViconDataStreamSDK_CPP.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:opencv_core> ${VANTOR_PLUGIN_DEPLOY_DIR}/libopencv_world460.so
  ${preload_links}
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${VANTOR_PLUGIN_NODE} ${VANTOR_PLUGIN_NODEJS_DIR}/node
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/Tools/meetpoint ${VANTOR_PLUGIN_NODEJS_DIR}/meetpoint-nodejs
  COMMENT "Staging the plug-in layout in ${VANTOR_PLUGIN_DIR}"
  VERBATIM)
set(VANTOR_PLUGIN_ICON ${VANTOR_PLUGIN_DIR}/Content/Textures/VantorIcon.uasset ${VANTOR_PLUGIN_DIR}/Content/Composure/VN_OCIO.uasset
  ${VANTOR_PLUGIN_DIR}/Content/ViewportGUI.uasset
  ${VANTOR_PLUGIN_DIR}/Content/Materials/VN_Output_RT.uasset ${VANTOR_PLUGIN_DIR}/Content/Materials/Simulcam/Mat_VN_Composure_Inst.uasset
  ${VANTOR_PLUGIN_DIR}/Content/Materials/VN_Viewport_Mat.uasset ${VANTOR_PLUGIN_DIR}/Content/VantorReviewPanel.uasset
  ${VANTOR_PLUGIN_DIR}/Content/Composure/Media/VN_MediaPlayer_Video.uasset ${VANTOR_PLUGIN_DIR}/Content/Composure/Media/VN_MediaPlayer.uasset
  ${VANTOR_PLUGIN_DIR}/Content/Composure/Media/VN_SampleVideo.uasset ${VANTOR_PLUGIN_DIR}/Content/Composure/Media/VN_SampleVideo.avi
  ${VANTOR_PLUGIN_DIR}/Content/Materials/Mat_VN_Checkerboard.uasset
  ${VANTOR_PLUGIN_DIR}/Content/Materials/LensDistortion/Mat_VN_AnamorphicDistortion.uasset
  ${VANTOR_PLUGIN_DIR}/Content/Materials/LensDistortion/T_VN_STMap_Identity.uasset)
add_custom_command(OUTPUT ${VANTOR_PLUGIN_ICON}
  COMMAND vantor-plugin-content ${VANTOR_PLUGIN_DIR}/Content
  DEPENDS vantor-plugin-content
  COMMENT "Writing the plug-in's content packages"
  VERBATIM)
add_custom_target(VantorPluginContent DEPENDS ${VANTOR_PLUGIN_ICON})
# The widget kit's pictures and fonts, where its style set looks for them below the plug-in's base
# folder; small enough to stage alone for the kit's tests.
string(JOIN "|" open_sans_fonts ${VANTOR_OPEN_SANS_FONTS})
add_custom_target(VantorQuillResourcesLayout
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_PLUGIN_DIR}/Source/Vantor/Quill
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/Vantor.uplugin ${VANTOR_PLUGIN_DIR}/Vantor.uplugin
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/Source/Vantor/Quill/Resources -DDESTINATION=${VANTOR_PLUGIN_DIR}/Source/Vantor/Quill/Resources
    -DFONTS=${open_sans_fonts} -P ${PROJECT_SOURCE_DIR}/cmake/StageQuillResources.cmake
  COMMENT "Staging the widget kit's resources in ${VANTOR_PLUGIN_DIR}"
  VERBATIM)
add_dependencies(VantorPluginLayout VantorQuillResourcesLayout)
add_dependencies(VantorPluginLayout Tessaly TessalyCodecs VantorRuntime Vantor VantorRendering VantorNDIIOShaders vantor-webrtc preload_standin natnet_standin ndi_standin vicon_standin
  VantorPluginContent)

# The end-to-end test of the viewport stream runs the core from the staged deploy folder; the
# runtime module's start-up tests load the libraries of the staged plug-in folder.
if(VANTOR_BUILD_TESTS)
  vantor_path_definitions(TessalyCompanionPortTests SOURCES ${PROJECT_SOURCE_DIR}/Tessaly/tests/companionport/WebRTCStreamEndToEndTest.cpp
    DEFINITIONS VANTOR_PLUGIN_DEPLOY_DIR="${VANTOR_PLUGIN_DEPLOY_DIR}/")
  add_dependencies(TessalyCompanionPortTests VantorPluginLayout)
  vantor_path_definitions(VantorRuntimeTests SOURCES ${PROJECT_SOURCE_DIR}/tests/modules/VantorRuntime/Module/RuntimeModuleStartupTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/modules/VantorRuntime/Color/OCIOConfigTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/modules/VantorRuntime/Module/PluginDependenciesTest.cpp
    DEFINITIONS VANTOR_PLUGIN_DIR="${VANTOR_PLUGIN_DIR}")
  add_dependencies(VantorRuntimeTests VantorPluginLayout)
  vantor_path_definitions(VantorRuntimeWebRTCViewerTests SOURCES ${PROJECT_SOURCE_DIR}/tests/modules/VantorRuntime/Media/WebRTCViewer/WebRTCRealViewerTest.cpp
    DEFINITIONS VANTOR_PLUGIN_DEPLOY_DIR="${VANTOR_PLUGIN_DEPLOY_DIR}/")
  add_dependencies(VantorRuntimeWebRTCViewerTests VantorPluginLayout)
  vantor_path_definitions(VantorQuillTests SOURCES ${PROJECT_SOURCE_DIR}/tests/modules/Vantor/QuillTestEnvironment.cpp
    DEFINITIONS VANTOR_PLUGIN_DIR="${VANTOR_PLUGIN_DIR}" VANTOR_OPEN_SANS_DIR="${VANTOR_OPEN_SANS_DIR}")
  foreach(program VantorQuillTests VantorEditorTests VantorEditorStreamTests)
    add_dependencies(${program} VantorQuillResourcesLayout VantorPluginContent)
  endforeach()
endif()
