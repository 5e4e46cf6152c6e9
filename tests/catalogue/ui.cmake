# The catalogue against the window's binding plan (Qt: the plan names its controls).
dsp_qtest(catalogue_binding_test ${CMAKE_CURRENT_LIST_DIR}/CatalogueBinding_test.cpp)
