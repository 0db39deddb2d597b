# Resources and processes: the tool's readers, the requests against the
# simulated appliance, and the resources screen.
zuna_teste(tst_recursos_leituras FONTES tst_recursos_leituras.cpp DEPENDE zuna_monitoring)
if(TARGET zuna_apoio)
  zuna_teste(tst_recursos_pedidos FONTES tst_recursos_pedidos.cpp
             DEPENDE zuna_monitoring zuna_apoio)
endif()
if(TARGET zuna_apoio)
  zuna_teste(tst_tela_recursos GUI FONTES tst_tela_recursos.cpp
             DEPENDE zuna_monitoring zuna_apoio zuna_apoio_gui TAMANHOS textosLongosNaoAlargam)
endif()
# Screenshots of the screen in the three themes (run by hand, under Xvfb).
if(TARGET zuna_apoio)
  add_executable(captura_recursos captura_recursos.cpp)
  target_compile_options(captura_recursos PRIVATE ${ZUNA_AVISOS})
  target_link_libraries(captura_recursos PRIVATE zuna_monitoring zuna_apoio Qt6::Test)
endif()
