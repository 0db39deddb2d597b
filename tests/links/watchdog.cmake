# Watchdog: the module's pure parts, and the screen against the simulated appliance.
zuna_teste(tst_watchdog FONTES tst_watchdog.cpp DEPENDE zuna_links)
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_watchdog GUI FONTES tst_tela_watchdog.cpp DEPENDE zuna_links zuna_apoio zuna_apoio_gui)
endif()
if(TARGET zuna_apoio_gui)
  zuna_teste(tst_editor_de_monitor GUI FONTES tst_editor_de_monitor.cpp DEPENDE zuna_links zuna_apoio_gui)
endif()
