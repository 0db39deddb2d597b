# Failover: the module's pure parts, and the screen against the simulated appliance.
zuna_teste(tst_failover FONTES tst_failover.cpp DEPENDE zuna_links)
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_failover GUI FONTES tst_tela_failover.cpp DEPENDE zuna_links zuna_apoio zuna_apoio_gui)
endif()
