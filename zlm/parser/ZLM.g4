// The ZLM language: name-space blocks of concepts, clubs, memberships, enumerations,
// structures and attachments, and top-level function pools and attachment function
// pools. The parser and lexer are generated from this file at build time.
// The rules namespace_ and concept_ carry a trailing underscore because their plain
// names are reserved words of the generated C++ code.
grammar ZLM;

definitions : definition* EOF ;
definition : namespace_ | functionPool | attachmentFunctionPool ;
namespace_ : 'namespace' IDENTIFIER UUID '{' namespaceDefinitions '}' ';' ;
namespaceDefinitions : namespaceDefinition* ;
namespaceDefinition : concept_ | club | membership | structure | enumeration | attachment ;
concept_ : DOCSTR? 'concept' IDENTIFIER isa? ';' ;
isa : 'is a' IDENTIFIER ;
club : DOCSTR? 'club' IDENTIFIER ';' ;
membership : 'membership' IDENTIFIER IDENTIFIER ';' ;
enumeration : DOCSTR? 'enum' IDENTIFIER '{' enumerationCases '}' ';' ;
enumerationCases : enumerationCase (',' enumerationCase)* ;
enumerationCase : DOCSTR? IDENTIFIER ;
structure : DOCSTR? 'struct' IDENTIFIER '{' structureFields '}' ';' ;
structureFields : (structureField ';')* ;
structureField : DOCSTR? type IDENTIFIER defaultValue? ;
attachment : DOCSTR? 'attachment<' IDENTIFIER ',' type '>' IDENTIFIER ';' ;
functionPool : DOCSTR? 'function_pool' IDENTIFIER UUID '{' functions '}' ';' ;
functions : (function ';')* ;
function : DOCSTR? functionReturnType IDENTIFIER '(' functionParameters ')' ;
attachmentFunctionPool : DOCSTR? 'attachment_function_pool' IDENTIFIER UUID '{' attachmentFunctions '}' ';' ;
attachmentFunctions : (attachmentFunction ';')* ;
attachmentFunction : DOCSTR? attachmentMutable? functionReturnType IDENTIFIER '(' functionParameters ')' ;
attachmentMutable : 'mutable' ;
functionReturnType : type ;
functionParameters : functionParameter? (',' functionParameter)* ;
functionParameter : type IDENTIFIER ;
types : type (',' type)* ;
type : 'key<' IDENTIFIER '>' # TypeKey
     | 'vec<' IDENTIFIER ',' NUMBER '>' # TypeVec
     | 'mat<' IDENTIFIER ',' NUMBER ',' NUMBER '>' # TypeMat
     | 'variant<' types '>' # TypeVariant
     | 'optional<' type '>' # TypeOptional
     | 'tuple<' types '>' # TypeTuple
     | 'vector<' type '>' # TypeVector
     | 'set<' type '>' # TypeSet
     | 'map<' type ',' type '>' # TypeMap
     | 'xarray<' type '>' # TypeXArray
     | IDENTIFIER # TypeReference
     ;
defaultValue : '=' literal ;
literal : literalList | literalValue ;
literalList : '{' literalListMembers '}' ;
literalListMembers : literal (',' literal)* ;
literalValue : CASE # LiteralCase
             | STRING # LiteralString
             | NUMBER # LiteralNumber
             | UUID # LiteralUUID
             | 'true' # LiteralTrue
             | 'false' # LiteralFalse
             ;

IDENTIFIER : LETTER (LETTER | [0-9_])* | LETTER (LETTER | [0-9_])* '::' LETTER (LETTER | [0-9_])* ;
fragment LETTER : [A-Za-z] ;
CASE : '.' LETTER (LETTER | [0-9_])* ;
DOCSTR : '"""' (ESC | ~["\\])*? '"""' ;
STRING : '"' (ESC | ~["\\])*? '"' ;
fragment ESC : '\\' (["/\\bfnrt] | UNICODE) ;
fragment UNICODE : 'u' HEX HEX HEX HEX ;
fragment HEX : [0-9A-Fa-f] ;
NUMBER : '-'? INT '.' [0-9]+ EXP? | '-'? INT EXP | '-'? INT ;
UUID : '{' HEX HEX HEX HEX HEX HEX HEX HEX '-' HEX HEX HEX HEX '-' HEX HEX HEX HEX '-' HEX HEX HEX HEX
       '-' HEX HEX HEX HEX HEX HEX HEX HEX HEX HEX HEX HEX '}' ;
fragment INT : '0' | [1-9] [0-9]* ;
fragment EXP : [Ee] [+-]? INT ;
WS : [ \t\r\n]+ -> skip ;
COMMENT : '//' .*? '\n' -> skip ;
