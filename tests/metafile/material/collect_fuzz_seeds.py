#!/usr/bin/env python3
"""Sorts the generated metafiles into the seed folders of the metafile fuzz
targets: FOLDER/fuzz-seeds/metafile_emf, metafile_wmf, metafile_placeable_wmf;
the EMF+ files also into metafile_emfplus; the same files, each after a byte
that picks the raster-operation flag, into metafile_emf_player and
metafile_wmf_player (both WMF forms); and the EMF+ objects into
emfplus_object, each after a byte of its type.

usage: collect_fuzz_seeds.py FOLDER
"""
import os
import shutil
import struct
import sys


def target_of(data):
    if len(data) >= 4 and struct.unpack_from('<I', data, 0)[0] == 0x9AC6CDD7:
        return 'metafile_placeable_wmf'
    if len(data) >= 4 and struct.unpack_from('<I', data, 0)[0] == 1:
        return 'metafile_emf'
    return 'metafile_wmf'


# The object files' name prefixes and their EMF+ object types.
OBJECT_TYPES = {'brush': 1, 'pen': 2, 'path': 3, 'region': 4, 'image': 5, 'font': 6, 'stringformat': 7}


def collect_objects(folder, seeds):
    objects = os.path.join(folder, 'libuemf', 'emfplus-objects')
    target = os.path.join(seeds, 'emfplus_object')
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(objects)):
        with open(os.path.join(objects, name), 'rb') as f:
            data = f.read()
        with open(os.path.join(target, name), 'wb') as f:
            f.write(bytes([OBJECT_TYPES[name.split('_')[0]]]) + data)


def main():
    folder = sys.argv[1]
    seeds = os.path.join(folder, 'fuzz-seeds')
    shutil.rmtree(seeds, ignore_errors=True)
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(('.emf', '.wmf')):
                continue
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                data = f.read()
            if len(data) > 256 * 1024:
                continue  # the fuzzer's inputs stay small
            target = os.path.join(seeds, target_of(data))
            os.makedirs(target, exist_ok=True)
            seed = os.path.relpath(path, folder).replace('/', '_')
            shutil.copy(path, os.path.join(target, seed))
            if b'EMF+' in data:
                plus = os.path.join(seeds, 'metafile_emfplus')
                os.makedirs(plus, exist_ok=True)
                shutil.copy(path, os.path.join(plus, seed))
            player = os.path.join(seeds, 'metafile_emf_player' if target.endswith('metafile_emf') else
                                  'metafile_wmf_player')
            os.makedirs(player, exist_ok=True)
            with open(os.path.join(player, seed), 'wb') as f:
                f.write(bytes([1]) + data)
    collect_objects(folder, seeds)


if __name__ == '__main__':
    main()
