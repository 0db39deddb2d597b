# Updates: the module's readers, its request chain against the simulated
# Atualizador tool, and the updates screen.
zuna_teste(tst_atualizacoes FONTES tst_atualizacoes.cpp DEPENDE zuna_system)
if(TARGET zuna_apoio)
  zuna_teste(tst_atualizacoes_simulador FONTES tst_atualizacoes_simulador.cpp DEPENDE zuna_system zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_tela_atualizacoes.cpp)
  zuna_teste(tst_tela_atualizacoes GUI FONTES tst_tela_atualizacoes.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
endif()
