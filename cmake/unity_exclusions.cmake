# Sources kept out of the unity batches: their file-local names (helpers in
# anonymous namespaces, file-scope statics) clash with a neighbour's in the
# same target. A source added here compiles on its own; renaming the clash
# lets it join the batches again.
set(ZOLTAIR_UNITY_EXCLUDED
  core/file_replace.cpp
  game/economy/billing_clock.cpp
  game/economy/cost_logic.cpp
  game/economy/fuel_invoices.cpp
  game/economy/periodic_billing.cpp
  game/flight/leg_money.cpp
  game/flight/objects/object_catalogue.cpp
  game/flight/objects/object_folders.cpp
  game/flight/objects/scene_groups.cpp
  game/flight/ratings.cpp
  game/flight/search_rescue.cpp
  game/flight/vehicles/moving_car.cpp
  game/flight/vehicles/path_builder.cpp
  game/import/install_data_loader.cpp
  game/missions/builders/single_leg.cpp
  game/missions/mission_generator.cpp
  game/route_calculations.cpp
  game/settings.cpp
  game/startup/db_version_steps.cpp
  game/worker_callbacks.cpp
  platform/win/shell_open.cpp
  plugin/game_update.cpp
  plugin/window_timers.cpp
  plugin/xplm_windows.cpp
  simhost/flight_script.cpp
  simhost/host_dataref.cpp
  simhost/host_flightloop.cpp
  simhost/host_menu.cpp
  simhost/host_simdata.cpp
  simhost/input_script.cpp
  simhost/map_layers.cpp
  simhost/nav_database.cpp
  simhost/scenery_objects.cpp
  simhost/scenery_terrain.cpp
  simhost/window_api.cpp
  simhost/world_coords.cpp
  tests/database/schema_rebuild_test.cpp
  tests/economy/fee_invoices_test.cpp
  tests/flight/ramp_departure_test.cpp
  tests/flight/rescue_flight_test.cpp
  tests/flight/rescue_scene_test.cpp
  tests/flight/rescue_smoke_test.cpp
  tests/flight/scene_groups_test.cpp
  tests/flight/search_rescue_test.cpp
  tests/flight/vehicle_routes_test.cpp
  tests/flight/world_objects_test.cpp
  tests/missions/fbo_builders_test.cpp
  tests/missions/real_data_pass_test.cpp
  tests/plugin/fuel_payload_test.cpp
  tests/ui/dispatch_test.cpp
  tests/ui/double_click_test.cpp
  tests/ui/layouts/employee_view_layout_test.cpp
  tests/ui/layouts/mission_tablet_layout_test.cpp
  tests/ui/layouts/screen_dialog_layouts_test.cpp
  tests/ui/layouts/utility_layouts_test.cpp
  tests/ui/layouts/zoltair_view_layout_test.cpp
  tests/ui/message_box_test.cpp
  tests/ui/modal_test.cpp
  tests/ui/render_test.cpp
  tests/ui/tab_test.cpp
  tests/views/order_fuel_view_test.cpp
  tests/views/sell_airplane_view_test.cpp
  tests/views/tablet/result_view_test.cpp
  ui/widgets/list.cpp
  ui/window_input.cpp
  views/dialogs/buy_airplane_view.cpp
  views/dialogs/get_loan_view.cpp
  views/dialogs/initial_load_screen.cpp
  views/dialogs/order_fuel_view.cpp
  views/dialogs/sell_airplane_view.cpp
  views/main/zoltair_view.cpp
  views/tablet/flight_shedule.cpp
  views/tablet/tablet_answers.cpp
  views/tablet/tablet_checks.cpp
  views/tablet/tablet_phase.cpp
)

foreach(f IN LISTS ZOLTAIR_UNITY_EXCLUDED)
  set(file "${PROJECT_SOURCE_DIR}/${f}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "cmake/unity_exclusions.cmake: ${f} does not exist")
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  set(dirs "${dir}")
  # The thread-test binaries are made in tests/ from the folders' sources.
  if(f MATCHES "^tests/")
    list(APPEND dirs "${PROJECT_SOURCE_DIR}/tests")
  endif()
  set_source_files_properties("${file}" DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
