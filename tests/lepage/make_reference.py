#!/usr/bin/python3
"""Writes reference_cells.txt: the lattice symmetries that cctbx finds.

Run with Debian's interpreter (python3-cctbx):
    /usr/bin/python3 tests/lepage/make_reference.py > tests/lepage/reference_cells.txt

Each case gives the cell handed to the search (rounded to 4 decimals, as the
program writes it), its lattice letter (P, or R for hexagonal axes of an
obverse R lattice), the mode and index of the search, and the Bravais groups
that cctbx.sgtbx.lattice_symmetry.metric_subgroups finds within 3 degrees for
one lattice: SAME when that lattice is the input lattice itself, DERIVED when
it is a derived lattice that the search must reach (its best group must be
among the listed cells). A group marked TOP holds every group whose
max_delta is not above its own: it is the symmetry of all the twofold axes
within that delta, which the search must list.
"""
from cctbx import crystal, sgtbx, uctbx
from cctbx.sgtbx import lattice_symmetry, bravais_types

MAX_DELTA = 3.0


def primitive_cell(cell, hall):
    """A primitive (Niggli) cell of the lattice, rounded to 4 decimals."""
    sym = crystal.symmetry(unit_cell=cell, space_group=sgtbx.space_group(hall))
    niggli = sym.change_basis(sym.change_of_basis_op_to_niggli_cell())
    return tuple(round(x, 4) for x in niggli.unit_cell().parameters())


def rotations(group):
    """The rotation parts of a group's operations, in the common setting."""
    return {op.r().num() for op in group['subsym'].space_group().all_ops()}


def groups(cell, hall):
    sym = crystal.symmetry(unit_cell=cell, space_group=sgtbx.space_group(hall))
    found = lattice_symmetry.metric_subgroups(sym, max_delta=MAX_DELTA)
    rows = []
    for g in found.result_groups:
        best = g['best_subsym']
        bravais = str(bravais_types.bravais_lattice(group=best.space_group()))
        if bravais == 'mI':  # I setting of the C-centred monoclinic lattice
            bravais = 'mC'
        delta = g['max_angular_difference']
        top = all(rotations(h) <= rotations(g) for h in found.result_groups
                  if h['max_angular_difference'] <= delta + 1e-6)
        rows.append((bravais, best.unit_cell().parameters(), delta, top))
    return rows


def fmt(values):
    return ' '.join('%.4f' % v for v in values)


CASES = []


def same(name, cell, letter='P', mode='SUPER', index=1):
    """The search is given `cell`; cctbx the same lattice."""
    cell = tuple(round(x, 4) for x in cell)
    CASES.append((name, cell, letter, mode, index, 'SAME', cell, 'R 1' if letter == 'R' else 'P 1'))


def centred(name, conventional, hall, mode='SUPER', index=1):
    """The search is given a primitive cell of a centred lattice."""
    same(name, primitive_cell(conventional, hall), 'P', mode, index)


def derived(name, cell, letter, mode, index, lattice, hall):
    cell = tuple(round(x, 4) for x in cell)
    CASES.append((name, cell, letter, mode, index, 'DERIVED', lattice, hall))


same('cF_as_rhombohedron', (3.5355, 3.5355, 3.5355, 60, 60, 60))
same('cI_given_primitive', (4.3301, 4.3301, 4.3301, 109.47, 109.47, 109.47))
same('cP', (5.4, 5.4, 5.4, 90, 90, 90))
same('cP_distorted_1deg', (5.0, 5.0, 5.0, 90, 90, 91))
same('tP', (4.0, 4.0, 6.0, 90, 90, 90))
same('tP_distorted_half_deg', (4.0, 4.0, 6.0, 90, 90.5, 90))
centred('tI_primitive', (4.0, 4.0, 9.0, 90, 90, 90), 'I 1')
same('oP', (4.0, 5.0, 6.0, 90, 90, 90))
centred('oC_primitive', (4.0, 6.0, 7.0, 90, 90, 90), 'C 1')
centred('oI_primitive', (4.0, 6.0, 7.0, 90, 90, 90), 'I 1')
centred('oF_primitive', (4.0, 6.0, 7.0, 90, 90, 90), 'F 1')
same('hP_P_axes', (3.2, 3.2, 5.2, 90, 90, 120))
same('hR_hexagonal_axes', (5.0, 5.0, 10.0, 90, 90, 120), 'R')
same('hR_hexagonal_axes_super4', (5.0, 5.0, 10.0, 90, 90, 120), 'R', 'SUPER', 4)
same('hR_rhombohedral_axes', (6.0, 6.0, 6.0, 80, 80, 80))
same('mP', (5.0, 6.0, 7.0, 90, 105, 90))
centred('mC_primitive', (8.0, 5.0, 6.0, 90, 110, 90), 'C 1')
same('mP_metrically_oC', (5.0, 6.0, 5.0, 90, 100, 90))
same('mP_metrically_oP', (5.0, 6.0, 7.0, 90, 90.02, 90))
same('aP_plain_triclinic', (5.1, 6.3, 7.7, 71, 83, 97))
same('aP_second_triclinic', (5.3, 6.1, 8.2, 78, 86, 101))
# distorted lattices: cctbx gives the cell made exact for the symmetry, the
# search the actual one; both give the same delta
centred('cF_distorted', (5.01, 4.99, 5.0, 90.3, 89.8, 90.1), 'F 1')
centred('tI_distorted', (4.003, 3.998, 7.0, 90.2, 90.0, 89.9), 'I 1')
same('hP_distorted', (4.0, 4.004, 7.0, 90.1, 89.9, 120.15))
same('hR_distorted_hexagonal_axes', (4.0, 4.01, 9.0, 90.1, 89.9, 120.2), 'R')
same('mP_within_3deg_of_oC', (4.0, 5.0, 7.0, 90, 104, 90))
derived('orthohexagonal_C_cell_sub4', (3.0, 5.196, 4.0, 90, 90, 90), 'P', 'SUB', 4,
        (3.0, 5.196, 4.0, 90, 90, 90), 'C 1')
derived('cP_super4_reaches_cF', (5.0, 5.0, 5.0, 90, 90, 90), 'P', 'SUPER', 4,
        (10.0, 10.0, 10.0, 90, 90, 90), 'F 1')
derived('cP_super4_reaches_cI', (5.0, 5.0, 5.0, 90, 90, 90), 'P', 'SUPER', 4,
        (10.0, 10.0, 10.0, 90, 90, 90), 'I 1')
derived('hP_given_as_R_super4', (3.2, 3.2, 5.2, 90, 90, 120), 'R', 'SUPER', 4,
        (3.2, 3.2, 5.2, 90, 90, 120), 'P 1')
derived('tP_sub2_reaches_tI', (4.0, 4.0, 9.0, 90, 90, 90), 'P', 'SUB', 2,
        (4.0, 4.0, 9.0, 90, 90, 90), 'I 1')

print('# Lattice symmetries found by cctbx.sgtbx.lattice_symmetry.metric_subgroups,')
print('# max_delta %.1f degrees; written by make_reference.py (do not edit).' % MAX_DELTA)
print('# CASE name')
print('# INPUT a b c alpha beta gamma letter mode index SAME|DERIVED')
print('# GROUP bravais a b c alpha beta gamma max_delta [TOP]   (best first)')
for name, cell, letter, mode, index, kind, lattice, hall in CASES:
    print('CASE %s' % name)
    print('INPUT %s %s %s %d %s' % (fmt(cell), letter, mode, index, kind))
    for bravais, params, delta, top in groups(lattice, hall):
        print('GROUP %s %s %.4f%s' % (bravais, fmt(params), delta, ' TOP' if top else ''))
    print('END')
