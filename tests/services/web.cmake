# Web server: the rules and readers, the requests against the simulated appliance, the screen.
zuna_teste(tst_web_checagens FONTES tst_web_checagens.cpp DEPENDE zuna_services)
if(TARGET zuna_apoio)
  zuna_teste(tst_web_pedidos FONTES tst_web_pedidos.cpp DEPENDE zuna_services zuna_apoio)
  zuna_teste(tst_tela_servidor_web GUI FONTES tst_tela_servidor_web.cpp DEPENDE zuna_services zuna_apoio zuna_apoio_gui)
endif()
