# Widget kit and theme.
# The width plan of every table, without a widget.
zuna_teste(tst_plano_de_larguras FONTES tst_plano_de_larguras.cpp DEPENDE zuna_shell)
# It also reads the sources: no screen sizes a column.
target_compile_definitions(testes_shell PRIVATE ZUNA_PASTA_SRC="${PROJECT_SOURCE_DIR}/src")
# The GUI thread's queue of steps, which the tables measure their rows from.
zuna_teste(tst_fila_de_passos FONTES tst_fila_de_passos.cpp DEPENDE zuna_shell)
zuna_teste(tst_tema GUI FONTES tst_tema.cpp DEPENDE zuna_shell)
foreach(_kit efeitos_icones rotulo_selo botoes abas paineis campo_tabela barra_grafico texto_seguro mostruario
             tabela_cyber linha_de_aviso acessibilidade_kit escolha_longa teclado_kit leitura_da_tabela
             textos_longos)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_${_kit}.cpp)
    zuna_teste(tst_${_kit} GUI FONTES tst_${_kit}.cpp DEPENDE zuna_shell zuna_apoio_gui)
  endif()
endforeach()
# A second class of tst_tabela_cyber.cpp: the 100 000-row table.
zuna_teste(tst_tabela_cyber_cem_mil_linhas GUI TEMPO 900)

# The program itself: command line, theme choice and the showcase mode.
if(TARGET zunabox AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_inicio.cpp)
  zuna_teste(tst_inicio GUI FONTES tst_inicio.cpp DEPENDE Qt6::Core)
  target_compile_definitions(testes_shell PRIVATE ZUNABOX="$<TARGET_FILE:zunabox>")
  add_dependencies(testes_shell zunabox)
endif()
