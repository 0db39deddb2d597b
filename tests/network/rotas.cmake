# Routes: the module and the routes screen.
if(TARGET zuna_apoio)
  zuna_teste(tst_rotas FONTES tst_rotas.cpp ApoioDeRede.h DEPENDE zuna_network zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_tela_rotas.cpp)
  zuna_teste(tst_tela_rotas GUI FONTES tst_tela_rotas.cpp DEPENDE zuna_network zuna_apoio zuna_apoio_gui)
endif()
