# Restart and power-off: the reply rule and the power screen against the
# simulated Reiniciar and Desligar tools.
zuna_teste(tst_energia FONTES tst_energia.cpp DEPENDE zuna_system)
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_tela_energia.cpp)
  zuna_teste(tst_tela_energia GUI FONTES tst_tela_energia.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
endif()
