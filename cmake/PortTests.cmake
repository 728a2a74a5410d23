# The properties of a test that serves or plays a fixed port. Tests that hold the same port take
# turns, so their runs form one chain as long as all of them together. They cost more than the
# other tests, so that ctest starts them first and the chain runs beside the rest of the tests
# rather than alone after them: gtest_discover_tests(<program> ... ${VANTOR_COMPANION_PORT_TEST})
# or set_tests_properties(<test> ${VANTOR_COMPANION_PORT_TEST}).
set(VANTOR_COMPANION_PORT_TEST PROPERTIES RESOURCE_LOCK companion-discovery-port COST 100)
set(VANTOR_TRACKER_PORT_TEST PROPERTIES RESOURCE_LOCK tracker-service-port COST 100)
