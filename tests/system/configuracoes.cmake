# Settings: the module's readers, its command lines against the simulated
# ip, ServicoPainel and Autenticacao tools, and the settings screen.
zuna_teste(tst_configuracoes FONTES tst_configuracoes.cpp DEPENDE zuna_system)
if(TARGET zuna_apoio)
  zuna_teste(tst_configuracoes_simulador FONTES tst_configuracoes_simulador.cpp DEPENDE zuna_system zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_tela_configuracoes.cpp)
  zuna_teste(tst_tela_configuracoes GUI FONTES tst_tela_configuracoes.cpp DEPENDE zuna_system zuna_apoio zuna_apoio_gui)
endif()
