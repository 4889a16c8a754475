# Files left out of the batched (unity) compile of their target. Each defines,
# in an unnamed namespace or at file scope, a helper, constant or type under a
# name another file of the same target uses for something else, or includes a
# system header whose macros clash with the Win32 stand-in's names; batched
# together the two would not compile. They are compiled on their own.
set(QUENZA_UNITY_SKIPPED
    engine/graphics/ModelBox.cpp
    engine/graphics/ModelFile.cpp
    engine/graphics/ParticleSystemDescription.cpp
    engine/graphics/ShaderDescriptorFile.cpp
    engine/render/ImageTGA.cpp
    engine/render/RenderSystem_D3D7Frame.cpp
    engine/sound/SoundSystem_DS7.cpp
    framework/GameBaseFrame.cpp
    game/gameplay/Customer.cpp
    game/gameplay/CustomerMood.cpp
    game/gameplay/Distributor.cpp
    game/gameplay/Food.cpp
    game/gameplay/GameLogicData.cpp
    game/windows/GUIHouseWindow.cpp
    game/windows/GUIIntroductionWindow.cpp
    game/windows/GUITextBalloonWindow.cpp
    game/windows/GUIUpgradeWindow.cpp
    guitools/GUISliderControl.cpp
    platform/SdlWindowSize.cpp
    platform/dsound/DSVoice.cpp
    tests/engine/graphics/ModelTest.cpp
    tests/engine/graphics/ParticleFileTest.cpp
    tests/engine/graphics/gl/SceneTest.cpp
    tests/engine/gui/FontManagerTest.cpp
    tests/engine/gui/gl/GUIGoldenFrameTest.cpp
    tests/engine/render/FrustumTest.cpp
    tests/engine/render/ImageReadersTest.cpp
    tests/game/app/AppStartupTest.cpp
    tests/game/day/DayEndTest.cpp
    tests/game/day/TutorialDayTest.cpp
    tests/game/gl/HudGoldenFrameTest.cpp
    tests/game/gl/ServiceGoldenFrameTest.cpp
    tests/game/support/CafeObjectsFolder.cpp
    tests/game/support/DayAutopilot.cpp
    tests/game/support/DayDriver.cpp
    tests/game/support/MachinePlan.cpp
    tests/tools/GlyphOutlineTest.cpp
    tools/mkdata/Customers.cpp
    tools/mkdata/Music.cpp
    tools/mkdata/UiKit.cpp
    tools/mkdata/WindowTemplates.cpp
    tools/mkdata/WindowsProfiles.cpp)

# Source properties belong to a folder: set them in every folder that may
# build the files.
function(quenza_unity_folders dir out)
  set(found ${dir})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    quenza_unity_folders(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(CMAKE_UNITY_BUILD)
  quenza_unity_folders(${PROJECT_SOURCE_DIR} folders)
  list(TRANSFORM QUENZA_UNITY_SKIPPED PREPEND ${PROJECT_SOURCE_DIR}/)
  set_source_files_properties(${QUENZA_UNITY_SKIPPED} DIRECTORY ${folders}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
