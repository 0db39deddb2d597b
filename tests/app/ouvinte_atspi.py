#!/usr/bin/python3
# Listens on the accessibility bus (AT-SPI) as a screen reader does and prints
# one line per event it hears, for tst_leitor_de_tela:
#   OUVI <tab> <event> <tab> <role> <tab> <name> <tab> <detail1>
# "PRONTO" once it listens; "SEM BARRAMENTO <tab> <why>" when there is no bus
# to listen on. Stops when its standard input closes.
import os
import sys
import threading

try:
    import pyatspi
except Exception as erro:  # pyatspi missing: nothing to listen with
    print("SEM BARRAMENTO\tpyatspi: %s" % erro, flush=True)
    sys.exit(0)

EVENTOS = [
    "object:state-changed",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:text-changed",
    "object:value-changed",
    "object:announcement",
    "focus:",
]


def plano(texto):
    return " ".join(str(texto).split())


def aoOuvir(evento):
    try:
        fonte = evento.source
        papel = fonte.getRoleName()
        nome = fonte.name
    except Exception:
        papel, nome = "?", "?"
    # A new name comes with its event: the one said then, whatever the
    # object is called by the time this listener asks.
    if evento.type.startswith("object:property-change:accessible-name") and isinstance(evento.any_data, str):
        nome = evento.any_data
    print("OUVI\t%s\t%s\t%s\t%s" % (evento.type, papel, plano(nome), evento.detail1), flush=True)


def main():
    try:
        registro = pyatspi.Registry
        for evento in EVENTOS:
            registro.registerEventListener(aoOuvir, evento)
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as erro:
        print("SEM BARRAMENTO\t%s" % plano(erro), flush=True)
        return
    # The end of standard input stops the listener.
    def vigiar():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=vigiar, daemon=True).start()
    print("PRONTO", flush=True)
    registro.start()


main()
