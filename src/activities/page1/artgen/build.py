"""Writes every page-1 art package: python3 build.py [package ...]"""
import importlib
import sys

PACKAGES = ["marinos", "huevo", "saltitos", "caparazon", "sapitos", "jungla", "monos", "delfin",
            "escondidos", "voladores", "animalitos", "perritos"]

for name in sys.argv[1:] or PACKAGES:
    try:
        mod = importlib.import_module(name)
    except ModuleNotFoundError as e:
        if e.name != name:
            raise
        continue
    print(mod.build())
