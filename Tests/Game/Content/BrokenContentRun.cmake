# The real game on a copy of the built content with one value broken: it must stop with exit
# code 2 and say where in exactly one line (besides its info lines), whether the broken file is
# read at start-up or only when play makes the ship. Run by ctest as
#   cmake -DQUELLAN=<game> -DASSETS=<built content> -DWORK=<scratch folder> -P BrokenContentRun.cmake
function(run_broken label file pattern replacement expected)
  set(root ${WORK}/${label})
  file(REMOVE_RECURSE ${root})
  file(COPY ${ASSETS}/ DESTINATION ${root}/Assets)
  file(READ ${root}/Assets/${file} text)
  string(REGEX REPLACE "${pattern}" "${replacement}" broken "${text}")
  if(broken STREQUAL text)
    message(FATAL_ERROR "${label}: '${pattern}' not found in ${file}")
  endif()
  file(WRITE ${root}/Assets/${file} "${broken}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QUELLAN_ASSETS=${root}/Assets SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
            ${QUELLAN} --headless --game quellan --seconds 10 --prefs ${root}/prefs
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
  string(REGEX REPLACE "\n$" "" err "${err}")
  string(REPLACE "\n" ";" lines "${err}")
  list(FILTER lines EXCLUDE REGEX "^\\[info\\]")
  list(LENGTH lines count)
  set(want "Quellan: ${expected}")
  string(REPLACE "@ROOT@" "${root}/Assets" want "${want}")
  if(NOT code EQUAL 2 OR NOT count EQUAL 1 OR NOT lines STREQUAL want)
    message(FATAL_ERROR "${label}: exit ${code}, ${count} line(s) besides info:\n${err}\nexpected exit 2 and only:\n${want}")
  endif()
  file(REMOVE_RECURSE ${root})
  message(STATUS "${label}: exit 2, one line")
endfunction()

run_broken(at-start Prefabs/UI/UI_PauseScreen.prefab.json "\"pixelSize\": 16" "\"pixelSize\": 0"
  "@ROOT@/Scenes/Root.scene.json: object 'UI_PauseScreen': in template: @ROOT@/Prefabs/UI/UI_PauseScreen.prefab.json: object 'UI_PauseScreen/Screen/Panel/Heading', component 'UIText', field 'pixelSize': expected a whole number from 1 to 512, got 0")
run_broken(in-play Prefabs/Player.prefab.json "\"radius\": 0.045" "\"radius\": -1"
  "Instantiate 'Player': @ROOT@/Prefabs/Player.prefab.json: object 'Player', component 'CircleCollider', field 'radius': expected a number from 0.001 to 1000, got -1")
