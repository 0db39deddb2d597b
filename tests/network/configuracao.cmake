# A card's settings: the module, and the details and configuration dialogs of the cards tab.
if(TARGET zuna_apoio)
  zuna_teste(tst_configuracao_placa FONTES tst_configuracao_placa.cpp ApoioDeRede.h DEPENDE zuna_network zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  zuna_teste(tst_dialogos_placa GUI FONTES tst_dialogos_placa.cpp DEPENDE zuna_network zuna_apoio zuna_apoio_gui)
endif()
