"""Name spaces and descriptor makers shared by the tests of the registry classes."""
import zlzorun as z

SHOP = z.NameSpace(z.ValueUUId("00000000-0000-0000-0000-00000000005a"), "Shop")
BILLING = z.NameSpace(z.ValueUUId("00000000-0000-0000-0000-00000000005b"), "Billing")
# A name space of the same name as SHOP and another uuid: its types get other ids.
SHOP_TOO = z.NameSpace(z.ValueUUId("00000000-0000-0000-0000-00000000005c"), "Shop")


def enumeration_descriptor(name, *cases):
    descriptor = z.TypeEnumerationDescriptor(name)
    for case in cases:
        descriptor.add_case(case)
    return descriptor


def structure_descriptor(name, /, **fields):
    descriptor = z.TypeStructureDescriptor(name)
    for field, type_or_value in fields.items():
        descriptor.add_field(field, type_or_value)
    return descriptor
