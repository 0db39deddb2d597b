# Dashboard: the summary reader, the screen, and the screen against the
# simulated appliance (with its Painel tool).
zuna_teste(tst_resumo FONTES tst_resumo.cpp DEPENDE zuna_monitoring)
zuna_teste(tst_tela_painel GUI FONTES tst_tela_painel.cpp DEPENDE zuna_monitoring TAMANHOS textosLongosNaoAlargam)
if(TARGET zuna_apoio)
  zuna_teste(tst_painel_simulador GUI FONTES tst_painel_simulador.cpp DEPENDE zuna_monitoring zuna_apoio)

  # Not a test: screenshots of the dashboard in the main window, three themes.
  add_executable(fotografar_painel fotografar_painel.cpp)
  target_compile_options(fotografar_painel PRIVATE ${ZUNA_AVISOS})
  target_link_libraries(fotografar_painel PRIVATE zuna_app zuna_apoio Qt6::Test)
endif()
