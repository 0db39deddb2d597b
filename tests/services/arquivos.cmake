# File server: the rules and readers, the requests against the simulated appliance, the screen.
zuna_teste(tst_arquivos_checagens FONTES tst_arquivos_checagens.cpp DEPENDE zuna_services)
if(TARGET zuna_apoio)
  zuna_teste(tst_arquivos_pedidos FONTES tst_arquivos_pedidos.cpp DEPENDE zuna_services zuna_apoio)
  zuna_teste(tst_tela_servidor_arquivos GUI FONTES tst_tela_servidor_arquivos.cpp
             DEPENDE zuna_services zuna_apoio zuna_apoio_gui)
endif()
zuna_teste(tst_arquivos_configuracao FONTES tst_arquivos_configuracao.cpp DEPENDE zuna_services)
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_arquivos_configuracao GUI FONTES tst_tela_arquivos_configuracao.cpp
             DEPENDE zuna_services zuna_apoio zuna_apoio_gui)
endif()
