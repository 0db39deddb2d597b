# Bandwidth queues: the module's pure parts, and the screen against the simulated appliance.
zuna_teste(tst_banda FONTES tst_banda.cpp DEPENDE zuna_links)
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_banda GUI FONTES tst_tela_banda.cpp DEPENDE zuna_links zuna_apoio zuna_apoio_gui)
endif()
