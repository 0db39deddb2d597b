# Log viewer: the logs module, the simulated Logs tool and the screen.
zuna_teste(tst_logs FONTES tst_logs.cpp DEPENDE zuna_monitoring)
if(TARGET zuna_apoio)
  zuna_teste(tst_logs_simulador FONTES tst_logs_simulador.cpp LinhasDeLogs.h DEPENDE zuna_monitoring zuna_apoio)
endif()
if(TARGET zuna_apoio AND TARGET zuna_apoio_gui)
  # A minute and a half alone under the sanitizers (large logs, live follow).
  zuna_teste(tst_tela_logs GUI TEMPO 600 FONTES tst_tela_logs.cpp LinhasDeLogs.h
             DEPENDE zuna_monitoring zuna_apoio zuna_apoio_gui TAMANHOS textosLongosNaoAlargam)
endif()
# Not a test: pictures of the screen in the three themes, for a person to look at.
if(TARGET zuna_apoio)
  add_executable(imagens_logs imagens_logs.cpp)
  target_compile_options(imagens_logs PRIVATE ${ZUNA_AVISOS})
  target_link_libraries(imagens_logs PRIVATE zuna_monitoring zuna_apoio Qt6::Test)
endif()
